// The browser's keys as SDL would see them, so that the desktop's key table
// (scan codes, virtual keys, characters) serves the web edition too.
// KeyboardEvent.code names a key by its place on the keyboard, as SDL's
// scan codes do (both follow the USB usage table).
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <string>
#include <string_view>

namespace somnara {

struct DomKey {
  std::string_view code;  // KeyboardEvent.code: "KeyZ", "Enter", "Pause"
  std::string_view key;   // KeyboardEvent.key: "z", "Enter", "Cancel"
  bool shift = false, ctrl = false, alt = false, meta = false;
  // From getModifierState("NumLock"), or guessed from what a keypad key gives.
  bool num_lock = true;
};

// The key's place; SDL_SCANCODE_UNKNOWN for a code the table lacks.
SDL_Scancode scancode_of(std::string_view code);

// The key as SDL's keyboard event would carry it: place, letter of the
// layout, modifiers.
SDL_Keysym keysym_of(const DomKey& key);

// The text the key types, in UTF-8; empty for keys that type none (Enter,
// Ctrl with a letter, a dead key, F1).
std::string typed_text(const DomKey& key);

}  // namespace somnara
