/*
 * Fills in zeroed SDL events and puts them on SDL's queue, where they wait until the platform
 * fetches them. Key, text and mouse events carry the window's number, so the window has to exist
 * before they are pushed.
 */
#include "support/sdl_events.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "services/platform/event.h"

namespace somnara::testing {
namespace {

// The platform's one window (mouse positions are mapped only for events
// that name it).
Uint32 window_id() {
  // SDL numbers windows from 1, so 0 can stand for no window found.
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_GetWindowFromID(id) != nullptr) return id;
  return 0;
}

}  // namespace

SdlKey sdl_key(const std::string& position, std::uint8_t mods, int symbol) {
  SdlKey key;
  const SDL_Scancode scancode = SDL_GetScancodeFromName(position.c_str());
  key.scancode = scancode;
  // The position and the symbol are independent: "Y" with symbol 'z' keeps the scancode of Y but
  // reports z, as a German keyboard does.
  key.keycode = symbol != 0 ? symbol : SDL_GetKeyFromScancode(scancode);
  key.mod = KMOD_NUM;
  if (mods & kShift) key.mod |= KMOD_LSHIFT;
  if (mods & kCtrl) key.mod |= KMOD_LCTRL;
  if (mods & kAlt) key.mod |= KMOD_LALT;
  return key;
}

// Pushes the key press alone; characters typed by it need a push_sdl_text of their own.
void push_sdl_key_down(const SdlKey& key, bool repeat) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = window_id();
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(key.scancode);
  e.key.keysym.sym = key.keycode;
  e.key.keysym.mod = static_cast<Uint16>(key.mod);
  SDL_PushEvent(&e);
}

void push_sdl_text(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = window_id();
  // Copies at most one byte less than the buffer holds, so the zeroed event keeps its terminator;
  // longer text is cut.
  std::strncpy(e.text.text, utf8.c_str(), sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void push_sdl_mouse_button(int button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window_id();
  e.button.button = static_cast<Uint8>(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void push_sdl_mouse_motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window_id();
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void push_sdl_quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

}  // namespace somnara::testing
