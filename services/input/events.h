// Event processing. The program's pending events (keys, mouse, redraws) are
// handled only at the start of an alert box and inside the two keyboard
// reads; pauses, tones, samples and drawing leave them waiting.
#pragma once

#include <cstdint>
#include <optional>

#include "services/input/event_state.h"
#include "services/platform/event.h"

namespace somnara {

// The key buffer's view of a key event; nullopt for keys it does not keep.
std::optional<KeyEntry> key_entry_of(const Event& key);

// With no event for this long, a keyboard read reports a timeout.
constexpr Micros kIdleTimeout = 100 * 1000000LL;

// The running program's event state (its Services::events).
EventState& event_state();

// Moves whatever the platform has queued into the pending list. A close of
// the window is noted as a break request instead (ignored while a box is
// open).
void pull_platform_events();
// A break was seen while the program could not ask (a pause): it is asked
// about at the next break test.
void note_break();
// Sleeps until `end`, showing a pending change at its frame on the way;
// true, as soon as it is seen, for a break (noted, see note_break).
bool sleep_until_break(Micros end);
// A frame's wait for its tick while the program draws (the pacer's break
// watch): sleeps until `due` and tells whether a break came or waits to be
// asked about. Not while a box is open or the program ends.
bool frame_wait_breaks(Micros due);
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

}  // namespace somnara
