// One input event as the machine hands it to the program.
#pragma once

#include <cstdint>

#include "services/platform/clock.h"

namespace somnara {

enum class EventKind : std::uint8_t {
  Key,        // a key press (with its character, if it produced one)
  MouseDown,  // left button pressed
  MouseUp,    // left button released
  MouseMove,
  Redraw,  // the system asks for a redraw (exposure); screen coordinates
  Quit,    // the window was closed by the window manager
};

enum Modifier : std::uint8_t { kShift = 1, kCtrl = 2, kAlt = 4 };

// The virtual-key number of Ctrl+Break.
constexpr std::uint16_t kBreakVk = 0x03;

struct Event {
  EventKind kind = EventKind::Key;
  // Key: PC scan code (set 1), the Windows virtual-key number, the character
  // in Windows-1252 (0 when the key produced none) and the modifiers held.
  std::uint16_t scan = 0;
  std::uint16_t vk = 0;
  std::uint8_t ch = 0;
  std::uint8_t mods = 0;
  // Mouse: position on the virtual screen.
  int x = 0;
  int y = 0;
  Micros time = 0;  // when it entered the queue

  static Event key(std::uint16_t scan, std::uint16_t vk, std::uint8_t ch, std::uint8_t mods = 0) {
    Event e;
    e.kind = EventKind::Key;
    e.scan = scan;
    e.vk = vk;
    e.ch = ch;
    e.mods = mods;
    return e;
  }
  static Event mouse(EventKind kind, int x, int y) {
    Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
  }
};

}  // namespace somnara
