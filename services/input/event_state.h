// The input services' state during a run: the key buffer, events taken
// from the platform and not yet handled, and a break still to be asked about.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "services/platform/event.h"

namespace somnara {

// One stored key: its code (the character, or minus the virtual-key number
// of a special key) and its key word (scan code x 256 + character or
// virtual-key number).
struct KeyEntry {
  int code = 0;
  std::int32_t word = 0;
};

// The key buffer: 49 entries, read most recent first.
class KeyBuffer {
 public:
  static constexpr int kCapacity = 49;
  // Stores the key if it is one the buffer keeps and there is room.
  void store(const Event& key);
  std::optional<KeyEntry> take();
  // Removes every entry of this key code.
  void drop(int code);
  bool empty() const { return count_ == 0; }
  int size() const { return count_; }

 private:
  std::array<KeyEntry, kCapacity> entries_{};
  int count_ = 0;
};

struct EventState {
  KeyBuffer keys;
  // A break noticed (Ctrl+Break, or a close of the window) that the next
  // break test has still to ask about.
  bool break_request = false;
  // What the break test asks: ends the program or returns to go on. The
  // dialogs' "Stop ?" box, installed with the services (the input services
  // do not reach the dialogs themselves).
  std::function<void()> stop_question;
  // While one of the services' boxes is open it takes all input, and a
  // close of the window is ignored.
  bool box_open = false;
  // Set once the program has begun to end: nothing more is asked.
  bool ending = false;
  Micros last_event = 0;      // when the services last took an event
  std::deque<Event> pending;  // taken from the platform, not yet handled
};

}  // namespace somnara
