// Feeds made-up SDL events to the SDL platform, as if the window system had
// sent them, for the tests that run on SDL's dummy video driver.
#pragma once

#include <cstdint>
#include <string>

namespace somnara::testing {

// A key as SDL reports it: an SDL_Scancode, an SDL_Keycode and SDL_Keymod
// bits, as plain numbers so that tests need not include SDL.
struct SdlKey {
  int scancode = 0;
  int keycode = 0;
  int mod = 0;
};

// The key at the position SDL names ("A", "Return", "Keypad Enter", "F1",
// "Pause"), with the symbol of the US layout unless `symbol` (a Unicode
// code point) gives the layout's own, and the platform's modifier bits;
// NumLock is on.
SdlKey sdl_key(const std::string& position, std::uint8_t mods = 0, int symbol = 0);

void push_sdl_key_down(const SdlKey& key, bool repeat = false);
void push_sdl_text(const std::string& utf8);
// Window coordinates; button 1 is the left one.
void push_sdl_mouse_button(int button, bool down, int x, int y);
void push_sdl_mouse_motion(int x, int y);
void push_sdl_quit();

}  // namespace somnara::testing
