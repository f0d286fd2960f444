// Event processing. The program's pending events (keys, mouse, redraws) are
// handled only at the start of an alert box and inside the two keyboard
// reads; pauses, tones, samples and drawing leave them waiting.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "services/platform/platform.h"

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
  bool break_request = false;
  Micros last_event = 0;      // when the services last took an event
  std::deque<Event> pending;  // taken from the platform, not yet handled
};

EventState& event_state();

// Moves whatever the platform has queued into the pending list.
void pull_platform_events();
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

// If Ctrl+Break is down (or was pressed since the last look): sets the break
// request and asks "Stop ?"; Yes ends the program with error -128.
void break_test();

}  // namespace somnara
