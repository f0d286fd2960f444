#include "common/typical_run.h"

#include <vector>

namespace somnara {
namespace {

const Event kEnter = Event::key(28, 0x0D, 13);
const Event kTab = Event::key(15, 0x09, 9);
const Event kSpace = Event::key(57, 0x20, 32);

}  // namespace

void script_typical_run(HeadlessPlatform& platform, int level) {
  // Each box and key wait takes the next answer of its kind; the
  // induction's key polls get nothing.
  platform.answer(ReadPoint::Alert, {kEnter});  // voice output: JA
  for (int i = 0; i < 3; ++i) platform.answer(ReadPoint::KeyGet, {kSpace});
  platform.answer(ReadPoint::Alert, {kEnter});                       // manual read: JA
  std::vector<Event> choose(static_cast<std::size_t>(level), kTab);  // LEICHT is the second button
  choose.push_back(kEnter);
  platform.answer(ReadPoint::Alert, choose);
  platform.answer(ReadPoint::Alert, {kEnter});  // START
  for (int i = 0; i < 3; ++i) platform.answer(ReadPoint::Alert, {kEnter});
  platform.answer(ReadPoint::Alert, {kTab, kEnter});  // ALLES OK
  for (int i = 0; i < 11; ++i) platform.answer(ReadPoint::KeyGet, {kSpace});
}

}  // namespace somnara
