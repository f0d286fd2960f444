// Pauses: they sleep, leave events waiting and end at once at a break.
#include <algorithm>

#include "services/input/events.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

constexpr Micros kTick = 55000;

}  // namespace

void G_PAUSE(std::int16_t ticks) {
  Services& s = svc();
  const Micros end = s.clock.now() + static_cast<Micros>(std::max<int>(ticks, 0)) * kTick;
  // A break ends the pause at once; the next break test asks about it.
  if (s.input.take_break_key()) {
    note_break();
    return;
  }
  while (s.clock.now() < end) {
    Micros next = end;
    if (s.pacer.pending() && s.pacer.due() < end) next = s.pacer.due();
    if (s.input.sleep_until_break(next)) {
      note_break();
      return;
    }
    s.pacer.show_if_due();
  }
}

}  // namespace somnara
