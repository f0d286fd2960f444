/*
 * Queues the keys for a whole run in advance, one answer for each read, in the order the run asks.
 * A read added to or dropped from the program shifts what follows, so the scripts have to change
 * with it.
 */
#include "support/whole_run_scripts.h"

#include <vector>

#include "support/keys.h"

namespace somnara::testing {

void script_run_with_manual(HeadlessPlatform& p, int level) {
  p.answer(ReadPoint::Alert, {keys::kEnter});
  for (int i = 0; i < 3; ++i) p.answer(ReadPoint::KeyGet, {keys::kSpace});
  p.answer(ReadPoint::Alert, {keys::kEnter});
  p.answer(ReadPoint::Alert, {keys::kEnter});  // the manual
  p.answer(ReadPoint::KeyGet, {keys::kEscape});
  p.answer(ReadPoint::KeyGet, {keys::kSpace});
  // One Tab for each level, then Enter: level 2 gives Tab, Tab, Enter. Level 0 would leave Enter
  // alone, which is the answer that opens the manual.
  std::vector<Event> choose(static_cast<std::size_t>(level), keys::kTab);
  choose.push_back(keys::kEnter);
  p.answer(ReadPoint::Alert, choose);
  p.answer(ReadPoint::Alert, {keys::kEnter});
  for (int i = 0; i < 3; ++i) p.answer(ReadPoint::Alert, {keys::kEnter});
  p.answer(ReadPoint::Alert, {keys::kTab, keys::kEnter});
  for (int i = 0; i < 11; ++i) p.answer(ReadPoint::KeyGet, {keys::kSpace});
}

// The level choice is answered four times here: Enter alone for the manual, three Tabs for strong,
// four for giving up and one for light. Each of the first three takes one more read before the
// choice comes back.
void script_run_without_files(HeadlessPlatform& p) {
  p.answer(ReadPoint::Alert, {keys::kEnter});  // the missing portrait
  p.answer(ReadPoint::Alert, {keys::kEnter});  // voice output: yes
  p.answer(ReadPoint::Alert, {keys::kEnter});  // no sample folder
  for (int i = 0; i < 3; ++i) p.answer(ReadPoint::KeyGet, {keys::kSpace});
  p.answer(ReadPoint::Alert, {keys::kTab, keys::kEnter});  // manual not read
  p.answer(ReadPoint::Alert, {keys::kEnter});              // the manual
  p.answer(ReadPoint::KeyGet, {keys::kSpace});
  p.answer(ReadPoint::Alert, {keys::kTab, keys::kTab, keys::kTab, keys::kEnter});  // strong: refused
  p.answer(ReadPoint::Alert, {keys::kEnter});
  p.answer(ReadPoint::Alert, {keys::kTab, keys::kTab, keys::kTab, keys::kTab, keys::kEnter});  // give up?
  p.answer(ReadPoint::Alert, {keys::kEnter});                                                  // go on
  p.answer(ReadPoint::Alert, {keys::kTab, keys::kEnter});                                      // light
  p.answer(ReadPoint::Alert, {keys::kEnter});
  for (int i = 0; i < 3; ++i) p.answer(ReadPoint::Alert, {keys::kEnter});
  p.answer(ReadPoint::Alert, {keys::kTab, keys::kEnter});
  for (int i = 0; i < 11; ++i) p.answer(ReadPoint::KeyGet, {keys::kSpace});
}

}  // namespace somnara::testing
