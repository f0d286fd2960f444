#include "backends/web/web_keymap.h"

#include <array>
#include <utility>

namespace somnara {
namespace {

struct Named {
  std::string_view code;
  SDL_Scancode scancode;
};

// Everything but the letters, digits, F keys and keypad digits, which are
// runs in both tables and are worked out below.
constexpr Named kNamed[] = {
    {"Escape", SDL_SCANCODE_ESCAPE},
    {"Minus", SDL_SCANCODE_MINUS},
    {"Equal", SDL_SCANCODE_EQUALS},
    {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Tab", SDL_SCANCODE_TAB},
    {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
    {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
    {"Enter", SDL_SCANCODE_RETURN},
    {"ControlLeft", SDL_SCANCODE_LCTRL},
    {"Semicolon", SDL_SCANCODE_SEMICOLON},
    {"Quote", SDL_SCANCODE_APOSTROPHE},
    {"Backquote", SDL_SCANCODE_GRAVE},
    {"ShiftLeft", SDL_SCANCODE_LSHIFT},
    {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH},
    {"Comma", SDL_SCANCODE_COMMA},
    {"Period", SDL_SCANCODE_PERIOD},
    {"Slash", SDL_SCANCODE_SLASH},
    {"ShiftRight", SDL_SCANCODE_RSHIFT},
    {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {"AltLeft", SDL_SCANCODE_LALT},
    {"Space", SDL_SCANCODE_SPACE},
    {"CapsLock", SDL_SCANCODE_CAPSLOCK},
    {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR},
    {"ScrollLock", SDL_SCANCODE_SCROLLLOCK},
    {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
    {"NumpadAdd", SDL_SCANCODE_KP_PLUS},
    {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
    {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
    {"ControlRight", SDL_SCANCODE_RCTRL},
    {"PrintScreen", SDL_SCANCODE_PRINTSCREEN},
    {"AltRight", SDL_SCANCODE_RALT},
    {"Pause", SDL_SCANCODE_PAUSE},
    {"Home", SDL_SCANCODE_HOME},
    {"ArrowUp", SDL_SCANCODE_UP},
    {"PageUp", SDL_SCANCODE_PAGEUP},
    {"ArrowLeft", SDL_SCANCODE_LEFT},
    {"ArrowRight", SDL_SCANCODE_RIGHT},
    {"End", SDL_SCANCODE_END},
    {"ArrowDown", SDL_SCANCODE_DOWN},
    {"PageDown", SDL_SCANCODE_PAGEDOWN},
    {"Insert", SDL_SCANCODE_INSERT},
    {"Delete", SDL_SCANCODE_DELETE},
    {"MetaLeft", SDL_SCANCODE_LGUI},
    {"MetaRight", SDL_SCANCODE_RGUI},
    {"ContextMenu", SDL_SCANCODE_APPLICATION},
    {"IntlRo", SDL_SCANCODE_INTERNATIONAL1},
    {"IntlYen", SDL_SCANCODE_INTERNATIONAL3},
};

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The number after `prefix` in "F7" or "Digit3", or -1.
int number_after(std::string_view code, std::string_view prefix) {
  if (!starts_with(code, prefix) || code.size() == prefix.size() || code.size() > prefix.size() + 2) return -1;
  int n = 0;
  for (char c : code.substr(prefix.size())) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

SDL_Scancode offset(SDL_Scancode first, int n) { return static_cast<SDL_Scancode>(first + n); }

// The number of code points in UTF-8 text.
std::size_t code_points(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

SDL_Scancode scancode_of(std::string_view code) {
  if (code.size() == 4 && starts_with(code, "Key") && code[3] >= 'A' && code[3] <= 'Z')
    return offset(SDL_SCANCODE_A, code[3] - 'A');
  // SDL counts the digits 1 to 9 and then 0, as the keyboard's row does.
  if (const int d = number_after(code, "Digit"); d >= 0 && d <= 9)
    return d == 0 ? SDL_SCANCODE_0 : offset(SDL_SCANCODE_1, d - 1);
  if (const int d = number_after(code, "Numpad"); d >= 0 && d <= 9)
    return d == 0 ? SDL_SCANCODE_KP_0 : offset(SDL_SCANCODE_KP_1, d - 1);
  if (const int f = number_after(code, "F"); f >= 1 && f <= 12) return offset(SDL_SCANCODE_F1, f - 1);
  for (const Named& n : kNamed)
    if (n.code == code) return n.scancode;
  return SDL_SCANCODE_UNKNOWN;
}

SDL_Keysym keysym_of(const DomKey& key) {
  SDL_Keysym sym{};
  sym.scancode = scancode_of(key.code);
  // Letters follow the layout: the key's own letter, whatever its place.
  if (key.key.size() == 1) {
    const char c = key.key[0];
    if (c >= 'a' && c <= 'z') sym.sym = c;
    if (c >= 'A' && c <= 'Z') sym.sym = c - 'A' + 'a';
  }
  Uint16 mod = 0;
  if (key.shift) mod |= KMOD_LSHIFT;
  if (key.ctrl) mod |= KMOD_LCTRL;
  if (key.alt) mod |= KMOD_LALT;
  if (key.meta) mod |= KMOD_LGUI;
  if (key.num_lock) mod |= KMOD_NUM;
  sym.mod = mod;
  return sym;
}

std::string typed_text(const DomKey& key) {
  // Named keys ("Enter", "Dead", "F1") are longer than one character.
  if (key.key.empty() || code_points(key.key) != 1) return {};
  // Ctrl with a key is a command; Ctrl with Alt is AltGr, which types.
  if ((key.ctrl && !key.alt) || key.meta) return {};
  const unsigned char first = static_cast<unsigned char>(key.key[0]);
  if (first < 0x20 || first == 0x7F) return {};
  return std::string(key.key);
}

}  // namespace somnara
