// Reading keys without and with waiting.
#include <algorithm>
#include <string>

#include "services/input/break_test.h"
#include "services/input/events.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

std::string as_string(const KeyEntry& k) {
  if (k.code > 0) return std::string(1, static_cast<char>(k.code));
  // A special key: its virtual-key number, then its scan code.
  return {static_cast<char>(-k.code), static_cast<char>(k.word >> 8)};
}

}  // namespace

std::string G_INKEYSTR() {
  Services& s = svc();
  s.observer.note_read(ReadPoint::InkeyStr, s.screen);
  break_test();
  EventState& st = event_state();
  if (std::optional<KeyEntry> k = st.keys.take()) return as_string(*k);
  keyboard_read_step();
  return {};
}

std::int32_t G_KEYGET() {
  Services& s = svc();
  s.observer.note_read(ReadPoint::KeyGet, s.screen);
  EventState& st = event_state();
  for (;;) {
    break_test();
    if (std::optional<KeyEntry> k = st.keys.take()) return k->word;
    if (st.break_request) return 0;
    pull_platform_events();
    const bool had_key_event =
        std::any_of(st.pending.begin(), st.pending.end(), [](const Event& e) { return e.kind == EventKind::Key; });
    if (keyboard_read_step() == ReadStep::Timeout) return 0;
    if (!s.display.has_focus()) return 0;
    if (!had_key_event) {
      // Nothing to handle yet: sleep until something arrives or the idle
      // time runs out.
      s.pacer.wait_event_until(st.last_event + kIdleTimeout + 1);
    }
  }
}

}  // namespace somnara
