// How the keys of an SDL keyboard look to the program: PC scan codes (set 1)
// by key position, Windows virtual-key numbers, modifier bits, and the
// characters of the keyboard layout in Windows-1252.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace somnara {

// The set-1 make code of the key at this position, without the 0xE0 prefix
// of the extended keys (as Windows reports it); 0 for keys a PC lacks.
// Ctrl+Pause is the Break key, 70.
std::uint16_t set1_scan_code(const SDL_Keysym& key);

// The Windows virtual-key number; letters follow the layout, the other
// keys their position. Ctrl+Pause is VK_CANCEL (3).
std::uint16_t virtual_key(const SDL_Keysym& key);

// kShift, kCtrl and kAlt of an SDL modifier state.
std::uint8_t modifier_bits(Uint16 sdl_mod);

// The character a key gives when the layout sends no text for it: Enter,
// Esc, Tab, Backspace, and Ctrl with a letter (1 to 26); else 0.
std::uint8_t control_character(const SDL_Keysym& key);

// UTF-8 text in Windows-1252; characters that set lacks are left out.
std::string utf8_to_cp1252(std::string_view utf8);

}  // namespace somnara
