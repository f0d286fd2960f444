/*
 * Describes a pressed key from a constant table indexed by SDL's key position, built at compile
 * time from a list of rows. Scan codes depend on position alone, while virtual keys look first at
 * the layout's letter and at NumLock. The control characters are worked out from the virtual key,
 * so they inherit both choices. Ctrl+Pause is singled out before any table lookup. Text takes a
 * separate path through one iconv converter that is kept between calls.
 */
#include "backends/sdl/sdl_keymap.h"

#include <iconv.h>

#include <array>
#include <cerrno>

#include "services/platform/event.h"

namespace somnara {
namespace {

// One row per key position. Codes need not be unique: both Ctrl keys give 29 and 0x11, while the
// two Shift keys share 0x10 and differ only in scan code, 42 and 54.
struct KeyCodes {
  SDL_Scancode position;
  std::uint16_t scan;  // set 1
  std::uint16_t vk;    // Windows virtual key
};

// Keys by position on a PC keyboard. Keypad keys carry their NumLock-on
// virtual key; without NumLock they act as the cursor block (see below).
constexpr KeyCodes kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 1, 0x1B},
    {SDL_SCANCODE_1, 2, '1'},
    {SDL_SCANCODE_2, 3, '2'},
    {SDL_SCANCODE_3, 4, '3'},
    {SDL_SCANCODE_4, 5, '4'},
    {SDL_SCANCODE_5, 6, '5'},
    {SDL_SCANCODE_6, 7, '6'},
    {SDL_SCANCODE_7, 8, '7'},
    {SDL_SCANCODE_8, 9, '8'},
    {SDL_SCANCODE_9, 10, '9'},
    {SDL_SCANCODE_0, 11, '0'},
    {SDL_SCANCODE_MINUS, 12, 0xBD},
    {SDL_SCANCODE_EQUALS, 13, 0xBB},
    {SDL_SCANCODE_BACKSPACE, 14, 0x08},
    {SDL_SCANCODE_TAB, 15, 0x09},
    {SDL_SCANCODE_Q, 16, 'Q'},
    {SDL_SCANCODE_W, 17, 'W'},
    {SDL_SCANCODE_E, 18, 'E'},
    {SDL_SCANCODE_R, 19, 'R'},
    {SDL_SCANCODE_T, 20, 'T'},
    {SDL_SCANCODE_Y, 21, 'Y'},
    {SDL_SCANCODE_U, 22, 'U'},
    {SDL_SCANCODE_I, 23, 'I'},
    {SDL_SCANCODE_O, 24, 'O'},
    {SDL_SCANCODE_P, 25, 'P'},
    {SDL_SCANCODE_LEFTBRACKET, 26, 0xDB},
    {SDL_SCANCODE_RIGHTBRACKET, 27, 0xDD},
    {SDL_SCANCODE_RETURN, 28, 0x0D},
    {SDL_SCANCODE_LCTRL, 29, 0x11},
    {SDL_SCANCODE_A, 30, 'A'},
    {SDL_SCANCODE_S, 31, 'S'},
    {SDL_SCANCODE_D, 32, 'D'},
    {SDL_SCANCODE_F, 33, 'F'},
    {SDL_SCANCODE_G, 34, 'G'},
    {SDL_SCANCODE_H, 35, 'H'},
    {SDL_SCANCODE_J, 36, 'J'},
    {SDL_SCANCODE_K, 37, 'K'},
    {SDL_SCANCODE_L, 38, 'L'},
    {SDL_SCANCODE_SEMICOLON, 39, 0xBA},
    {SDL_SCANCODE_APOSTROPHE, 40, 0xDE},
    {SDL_SCANCODE_GRAVE, 41, 0xC0},
    {SDL_SCANCODE_LSHIFT, 42, 0x10},
    {SDL_SCANCODE_BACKSLASH, 43, 0xDC},
    {SDL_SCANCODE_NONUSHASH, 43, 0xDC},
    {SDL_SCANCODE_Z, 44, 'Z'},
    {SDL_SCANCODE_X, 45, 'X'},
    {SDL_SCANCODE_C, 46, 'C'},
    {SDL_SCANCODE_V, 47, 'V'},
    {SDL_SCANCODE_B, 48, 'B'},
    {SDL_SCANCODE_N, 49, 'N'},
    {SDL_SCANCODE_M, 50, 'M'},
    {SDL_SCANCODE_COMMA, 51, 0xBC},
    {SDL_SCANCODE_PERIOD, 52, 0xBE},
    {SDL_SCANCODE_SLASH, 53, 0xBF},
    {SDL_SCANCODE_RSHIFT, 54, 0x10},
    {SDL_SCANCODE_KP_MULTIPLY, 55, 0x6A},
    {SDL_SCANCODE_LALT, 56, 0x12},
    {SDL_SCANCODE_SPACE, 57, 0x20},
    {SDL_SCANCODE_CAPSLOCK, 58, 0x14},
    {SDL_SCANCODE_F1, 59, 0x70},
    {SDL_SCANCODE_F2, 60, 0x71},
    {SDL_SCANCODE_F3, 61, 0x72},
    {SDL_SCANCODE_F4, 62, 0x73},
    {SDL_SCANCODE_F5, 63, 0x74},
    {SDL_SCANCODE_F6, 64, 0x75},
    {SDL_SCANCODE_F7, 65, 0x76},
    {SDL_SCANCODE_F8, 66, 0x77},
    {SDL_SCANCODE_F9, 67, 0x78},
    {SDL_SCANCODE_F10, 68, 0x79},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69, 0x90},
    {SDL_SCANCODE_SCROLLLOCK, 70, 0x91},
    {SDL_SCANCODE_KP_7, 71, 0x67},
    {SDL_SCANCODE_KP_8, 72, 0x68},
    {SDL_SCANCODE_KP_9, 73, 0x69},
    {SDL_SCANCODE_KP_MINUS, 74, 0x6D},
    {SDL_SCANCODE_KP_4, 75, 0x64},
    {SDL_SCANCODE_KP_5, 76, 0x65},
    {SDL_SCANCODE_KP_6, 77, 0x66},
    {SDL_SCANCODE_KP_PLUS, 78, 0x6B},
    {SDL_SCANCODE_KP_1, 79, 0x61},
    {SDL_SCANCODE_KP_2, 80, 0x62},
    {SDL_SCANCODE_KP_3, 81, 0x63},
    {SDL_SCANCODE_KP_0, 82, 0x60},
    {SDL_SCANCODE_KP_PERIOD, 83, 0x6E},
    {SDL_SCANCODE_NONUSBACKSLASH, 86, 0xE2},
    {SDL_SCANCODE_F11, 87, 0x7A},
    {SDL_SCANCODE_F12, 88, 0x7B},
    {SDL_SCANCODE_F13, 100, 0x7C},
    {SDL_SCANCODE_F14, 101, 0x7D},
    {SDL_SCANCODE_F15, 102, 0x7E},
    {SDL_SCANCODE_F16, 103, 0x7F},
    // The extended keys: the same make codes behind an 0xE0 prefix.
    {SDL_SCANCODE_KP_ENTER, 28, 0x0D},
    {SDL_SCANCODE_RCTRL, 29, 0x11},
    {SDL_SCANCODE_KP_DIVIDE, 53, 0x6F},
    {SDL_SCANCODE_PRINTSCREEN, 55, 0x2C},
    {SDL_SCANCODE_RALT, 56, 0x12},
    {SDL_SCANCODE_PAUSE, 69, 0x13},
    {SDL_SCANCODE_HOME, 71, 0x24},
    {SDL_SCANCODE_UP, 72, 0x26},
    {SDL_SCANCODE_PAGEUP, 73, 0x21},
    {SDL_SCANCODE_LEFT, 75, 0x25},
    {SDL_SCANCODE_RIGHT, 77, 0x27},
    {SDL_SCANCODE_END, 79, 0x23},
    {SDL_SCANCODE_DOWN, 80, 0x28},
    {SDL_SCANCODE_PAGEDOWN, 81, 0x22},
    {SDL_SCANCODE_INSERT, 82, 0x2D},
    {SDL_SCANCODE_DELETE, 83, 0x2E},
    {SDL_SCANCODE_LGUI, 91, 0x5B},
    {SDL_SCANCODE_RGUI, 92, 0x5C},
    {SDL_SCANCODE_APPLICATION, 93, 0x5D},
};

// Indexed directly by SDL_Scancode. The zero initialisation matters: a position without a row in
// kKeys reads as 0, which callers take as no code.
struct Table {
  std::array<std::uint16_t, SDL_NUM_SCANCODES> scan{};
  std::array<std::uint16_t, SDL_NUM_SCANCODES> vk{};
};

// Spreads the rows over the two arrays, so their order in kKeys is free; if a position were listed
// twice, the later row would win.
constexpr Table make_table() {
  Table t;
  for (const KeyCodes& k : kKeys) {
    t.scan[k.position] = k.scan;
    t.vk[k.position] = k.vk;
  }
  return t;
}

constexpr Table kTable = make_table();

// Guards the array index: SDL_SCANCODE_UNKNOWN and values past the table are turned away.
bool valid(SDL_Scancode s) { return s > SDL_SCANCODE_UNKNOWN && s < SDL_NUM_SCANCODES; }

// Either Ctrl key counts. Both lookups ask this first, because the table holds plain Pause (69 and
// 0x13) at that position.
bool ctrl_pause(const SDL_Keysym& key) { return key.scancode == SDL_SCANCODE_PAUSE && (key.mod & KMOD_CTRL) != 0; }

// Without NumLock the keypad digits and point are the cursor block.
std::uint16_t keypad_without_numlock(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_KP_7:
      return 0x24;
    case SDL_SCANCODE_KP_8:
      return 0x26;
    case SDL_SCANCODE_KP_9:
      return 0x21;
    case SDL_SCANCODE_KP_4:
      return 0x25;
    case SDL_SCANCODE_KP_5:
      // Windows' VK_CLEAR: the middle key has no cursor function but still reports a key.
      return 0x0C;
    case SDL_SCANCODE_KP_6:
      return 0x27;
    case SDL_SCANCODE_KP_1:
      return 0x23;
    case SDL_SCANCODE_KP_2:
      return 0x28;
    case SDL_SCANCODE_KP_3:
      return 0x22;
    case SDL_SCANCODE_KP_0:
      return 0x2D;
    case SDL_SCANCODE_KP_PERIOD:
      return 0x2E;
    default:
      // Not a key that NumLock changes; virtual_key then falls back to the table, so keypad plus
      // stays 0x6B.
      return 0;
  }
}

}  // namespace

std::uint16_t set1_scan_code(const SDL_Keysym& key) {
  if (ctrl_pause(key)) return 70;
  return valid(key.scancode) ? kTable.scan[key.scancode] : 0;
}

std::uint16_t virtual_key(const SDL_Keysym& key) {
  if (ctrl_pause(key)) return kBreakVk;
  // Letters follow the layout (a German keyboard has Z where a US one has Y).
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<std::uint16_t>('A' + (key.sym - SDLK_a));
  // Checked after the letters, so a key with a letter symbol gets its virtual key even when its
  // position is unknown.
  if (!valid(key.scancode)) return 0;
  // With NumLock off, keypad 7 gives 0x24 (Home) here instead of the table's 0x67; its scan code
  // is 71 either way.
  if ((key.mod & KMOD_NUM) == 0) {
    if (std::uint16_t vk = keypad_without_numlock(key.scancode)) return vk;
  }
  return kTable.vk[key.scancode];
}

// The KMOD masks cover the left and right keys together, so either one sets the bit. KMOD_MODE
// (AltGr) sets none here, unlike in control_character.
std::uint8_t modifier_bits(Uint16 sdl_mod) {
  std::uint8_t bits = 0;
  if (sdl_mod & KMOD_SHIFT) bits |= kShift;
  if (sdl_mod & KMOD_CTRL) bits |= kCtrl;
  if (sdl_mod & KMOD_ALT) bits |= kAlt;
  return bits;
}

std::uint8_t control_character(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  // AltGr counts as Alt here, because layouts use it to type characters; such a combination must
  // not become a control character.
  const bool alt = (key.mod & (KMOD_ALT | KMOD_MODE)) != 0;
  // Going through virtual_key makes keypad Enter act as Enter and lets Ctrl+letter follow the
  // layout: on a German keyboard the key at the US Y position gives 'Z', hence 26.
  const std::uint16_t vk = virtual_key(key);
  switch (vk) {
    case 0x0D:
      return ctrl ? 10 : 13;
    case 0x1B:
      return 27;
    case 0x09:
      return 9;
    case 0x08:
      return ctrl ? 127 : 8;
    case 0x20:
      return ctrl ? 32 : 0;  // plain Space comes as text
    default:
      break;
  }
  // Ctrl+A is 'A' - 'A' + 1 = 1 and Ctrl+Z is 26. With Alt or AltGr held the result is 0.
  if (ctrl && !alt && vk >= 'A' && vk <= 'Z') return static_cast<std::uint8_t>(vk - 'A' + 1);
  return 0;
}

std::string utf8_to_cp1252(std::string_view utf8) {
  // Opened on the first call and kept for later ones. If it cannot be opened, every call returns
  // an empty string.
  static const iconv_t cd = iconv_open("CP1252", "UTF-8");
  std::string out;
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  // Puts the converter back in its initial state, so that nothing from an earlier call affects
  // this text.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  while (in_left > 0) {
    char buffer[64];
    char* outp = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t r = iconv(cd, &in, &in_left, &outp, &out_left);
    // Appended before the result is examined, since iconv may have converted part of the input
    // before stopping.
    out.append(buffer, static_cast<std::size_t>(outp - buffer));
    if (r != static_cast<std::size_t>(-1)) continue;
    // The buffer is full, not the text wrong: 100 ASCII letters give 64 bytes in the first round
    // and 36 in the second.
    if (errno == E2BIG) continue;
    if (errno != EILSEQ) break;  // a cut-off sequence at the end
    // A character the set lacks: skip its bytes (a lead byte and its
    // continuation bytes).
    do {
      // At least one byte goes each time, so the loop moves on even from a stray continuation
      // byte. In 61 E2 86 92 62 the arrow's three middle bytes are skipped and "ab" remains.
      ++in;
      --in_left;
    } while (in_left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
  }
  return out;
}

}  // namespace somnara
