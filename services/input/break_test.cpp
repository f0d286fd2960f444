#include "services/input/break_test.h"

#include "services/input/events.h"
#include "services/runtime.h"

namespace somnara {

Micros break_test() {
  EventState& st = event_state();
  Services& s = svc();
  if (s.input.take_break_key()) st.break_request = true;
  pull_platform_events();
  if (!st.break_request) return 0;
  // The question answers the break key: after No it must not also move the
  // program on like a key press.
  std::erase_if(st.pending, [](const Event& e) { return e.kind == EventKind::Key && e.vk == kBreakVk; });
  st.keys.drop(-kBreakVk);
  // A question that may end the program is asked in quiet; the sound stays
  // held when the answer ends it.
  const Micros asked_at = s.clock.now();
  s.audio.hold();
  st.stop_question();
  s.audio.release();
  st.break_request = false;
  return s.clock.now() - asked_at;
}

}  // namespace somnara
