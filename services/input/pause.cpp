// Pauses: they sleep, leave events waiting and end at once at a break.
#include <algorithm>

#include "services/input/events.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

constexpr Micros kTick = 55000;

}  // namespace

bool sleep_until_break(Micros end) {
  Services& s = svc();
  if (s.input.take_break_key()) {
    note_break();
    return true;
  }
  while (s.clock.now() < end) {
    Micros next = end;
    if (s.pacer.pending() && s.pacer.due() < end) next = s.pacer.due();
    if (s.input.sleep_until_break(next)) {
      note_break();
      return true;
    }
    s.pacer.show_if_due();
  }
  return false;
}

bool frame_wait_breaks(Micros due) {
  Services& s = svc();
  EventState& st = event_state();
  if (st.box_open || st.ending) return false;
  if (st.break_request) return true;
  if (!s.input.sleep_until_break(due)) return false;
  note_break();
  return true;
}

void G_PAUSE(std::int16_t ticks) {
  Services& s = svc();
  // A break ends the pause at once; the next break test asks about it.
  sleep_until_break(s.clock.now() + static_cast<Micros>(std::max<int>(ticks, 0)) * kTick);
}

}  // namespace somnara
