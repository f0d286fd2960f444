#include "backends/sdl/sdl_input.h"

#include <SDL2/SDL_keyboard.h>

#include "backends/sdl/sdl_keymap.h"

namespace somnara {

void SdlInput::push(Event e, Micros now) {
  e.time = now;
  // Motion only matters where it ends: one move event stands for a run.
  if (e.kind == EventKind::MouseMove && !queue_.empty() && queue_.back().kind == EventKind::MouseMove) {
    queue_.back() = e;
    return;
  }
  queue_.push_back(e);
}

void SdlInput::flush() {
  if (!pending_key_) return;
  queue_.push_back(*pending_key_);
  pending_key_.reset();
}

void SdlInput::key_down(const SDL_KeyboardEvent& key, Micros now) {
  flush();
  Event e = Event::key(set1_scan_code(key.keysym), virtual_key(key.keysym), control_character(key.keysym),
                       modifier_bits(key.keysym.mod));
  e.time = now;
  if (e.vk == kBreakVk) break_latched_ = true;
  pending_key_ = e;
}

void SdlInput::text(const char* utf8, Micros now) {
  const std::string chars = utf8_to_cp1252(utf8);
  if (chars.empty()) return;
  // Keys with a character of their own (Enter, Esc, Ctrl+letter) type no
  // text: text after them comes from elsewhere, an input method say.
  if (pending_key_ && pending_key_->ch != 0) flush();
  // The first character belongs to the key press just before; more
  // characters (a dead key that did not combine) follow as presses of the
  // same key.
  Event first = pending_key_ ? *pending_key_ : Event::key(0, 0, 0, modifier_bits(SDL_GetModState()));
  pending_key_.reset();
  first.time = now;
  for (char c : chars) {
    Event e = first;
    e.ch = static_cast<std::uint8_t>(c);
    queue_.push_back(e);
  }
}

void SdlInput::handle(const SDL_Event& e, Micros now) {
  if (e.type != SDL_TEXTINPUT) flush();
  switch (e.type) {
    case SDL_KEYDOWN:
      key_down(e.key, now);
      break;
    case SDL_TEXTINPUT:
      text(e.text.text, now);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      // The renderer has already mapped the position to the virtual screen.
      push(Event::mouse(e.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp, e.button.x,
                        e.button.y),
           now);
      break;
    case SDL_MOUSEMOTION:
      push(Event::mouse(EventKind::MouseMove, e.motion.x, e.motion.y), now);
      break;
    case SDL_QUIT: {
      // The services turn a close into the same question as Ctrl+Break,
      // except while one of their boxes is open.
      Event quit;
      quit.kind = EventKind::Quit;
      push(quit, now);
      break;
    }
    default:
      break;
  }
}

}  // namespace somnara
