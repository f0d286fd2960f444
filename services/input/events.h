// Event processing. The program's pending events (keys, mouse, redraws) are
// handled only at the start of an alert box and inside the two keyboard
// reads; pauses, tones, samples and drawing leave them waiting.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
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

// The key buffer's view of a key event; nullopt for keys it does not keep.
std::optional<KeyEntry> key_entry_of(const Event& key);

// With no event for this long, a keyboard read reports a timeout.
constexpr Micros kIdleTimeout = 100 * 1000000LL;

struct EventState {
  KeyBuffer keys;
  // A break noticed (Ctrl+Break, or a close of the window) that the next
  // break test has still to ask about.
  bool break_request = false;
  // While one of the services' boxes is open it takes all input, and a
  // close of the window is ignored.
  bool box_open = false;
  Micros last_event = 0;      // when the services last took an event
  std::deque<Event> pending;  // taken from the platform, not yet handled
};

EventState& event_state();

// Moves whatever the platform has queued into the pending list. A close of
// the window is noted as a break request instead (ignored while a box is
// open).
void pull_platform_events();
// A break was seen while the program could not ask (a pause): it is asked
// about at the next break test.
void note_break();
// Takes the oldest pending event (for a modal loop), noting its time.
std::optional<Event> take_event();
// Notes now as the time of the last event (opening a window counts).
void note_event_now();

// All pending events: keys into the key buffer, redraws done, mouse input
// and quit requests dropped.
void process_all_events();

enum class ReadStep : std::uint8_t { NoKey, Timeout };
// The step of a keyboard read that finds the key buffer empty.
ReadStep keyboard_read_step();

// If Ctrl+Break is down or was pressed since the last look, or a break was
// noticed earlier: asks "Stop ?". Yes ends the program with error -128; No
// clears the break request, and the break key presses it answered are not
// read as keys.
void break_test();

}  // namespace somnara
