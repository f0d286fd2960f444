// The keys the tests press, as the platform reports them: PC scan code,
// virtual key and character.
#pragma once

#include <cstdint>

#include "services/platform/event.h"

namespace somnara::testing::keys {

inline const Event kEnter = Event::key(28, 0x0D, 13);
inline const Event kEscape = Event::key(1, 0x1B, 27);
inline const Event kTab = Event::key(15, 0x09, 9);
inline const Event kShiftTab = Event::key(15, 0x09, 9, kShift);
inline const Event kSpace = Event::key(57, 0x20, 32);
// A letter key (all share the scan code of A: nothing reads it).
inline Event letter(char c) {
  return Event::key(30, static_cast<std::uint16_t>(c & ~0x20), static_cast<std::uint8_t>(c));
}
// A character alone, with no key code: what a box must match by its text.
inline Event typed(char c) { return Event::key(0, 0, static_cast<std::uint8_t>(c)); }

}  // namespace somnara::testing::keys
