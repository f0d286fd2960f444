#include "backends/web/web_input.h"

#include <cstring>
#include <string>

#include "backends/web/web_keymap.h"

namespace somnara {
namespace {

constexpr const char* kCanvas = "#screen";

bool is_browser_command(const DomKey& key) {
  // Reload, full screen and the browser's tools stay the browser's.
  if (key.code == "F5" || key.code == "F11" || key.code == "F12") return true;
  // Ctrl or Cmd with a letter or digit: close, new tab, reload, find, ...
  // Ctrl with Break, Enter or Backspace is the program's.
  if ((key.ctrl || key.meta) && !key.alt) {
    const SDL_Scancode s = scancode_of(key.code);
    if ((s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_0) || s == SDL_SCANCODE_TAB) return true;
  }
  return false;
}

// Whether a keypad key says NumLock is on: with it, the digit keys type
// digits; without, they are the cursor block ("Home", "ArrowUp").
bool num_lock_from(std::string_view code, std::string_view key, bool before) {
  if (code.substr(0, 6) != "Numpad" || code.size() != 7) return before;
  return key.size() == 1;
}

}  // namespace

WebInput::WebInput(WebClock& clock, WebDisplay& display) : clock_(clock), display_(display) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_key);
  emscripten_set_mousedown_callback(kCanvas, this, true, on_mouse);
  emscripten_set_mouseup_callback(kCanvas, this, true, on_mouse);
  emscripten_set_mousemove_callback(kCanvas, this, true, on_mouse);
  emscripten_set_touchstart_callback(kCanvas, this, true, on_touch);
  emscripten_set_touchend_callback(kCanvas, this, true, on_touch);
  emscripten_set_touchmove_callback(kCanvas, this, true, on_touch);
}

WebInput::~WebInput() { emscripten_html5_remove_all_event_listeners(); }

EM_BOOL WebInput::on_key(int type, const EmscriptenKeyboardEvent* e, void* self) {
  return static_cast<WebInput*>(self)->key(type, *e) ? EM_TRUE : EM_FALSE;
}
EM_BOOL WebInput::on_mouse(int type, const EmscriptenMouseEvent* e, void* self) {
  return static_cast<WebInput*>(self)->mouse(type, *e) ? EM_TRUE : EM_FALSE;
}
EM_BOOL WebInput::on_touch(int type, const EmscriptenTouchEvent* e, void* self) {
  return static_cast<WebInput*>(self)->touch(type, *e) ? EM_TRUE : EM_FALSE;
}

void WebInput::handle(const SDL_Event& e) {
  input_.handle(e, clock_.now());
  // A key's text may follow it in a second event; a key alone is whole.
  if (e.type != SDL_KEYDOWN) input_.flush();
  WebClock::wake();
}

bool WebInput::key(int type, const EmscriptenKeyboardEvent& e) {
  DomKey k;
  k.code = e.code;
  k.key = e.key;
  k.shift = e.shiftKey;
  k.ctrl = e.ctrlKey;
  k.alt = e.altKey;
  k.meta = e.metaKey;
  num_lock_ = num_lock_from(k.code, k.key, num_lock_);
  k.num_lock = num_lock_;
  ctrl_held_ = k.ctrl;
  if (k.code == "Pause") pause_held_ = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (is_browser_command(k)) return false;
  if (type != EMSCRIPTEN_EVENT_KEYDOWN) return true;

  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.state = SDL_PRESSED;
  down.key.repeat = e.repeat ? 1 : 0;
  down.key.keysym = keysym_of(k);
  handle(down);
  const std::string text = typed_text(k);
  if (!text.empty()) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strncpy(typed.text.text, text.c_str(), sizeof typed.text.text - 1);
    handle(typed);
  }
  input_.flush();
  return true;
}

void WebInput::mouse_event(Uint32 type, double css_x, double css_y) {
  SDL_Event e{};
  e.type = type;
  int x = 0, y = 0;
  display_.page_to_screen(css_x, css_y, x, y);
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  handle(e);
}

bool WebInput::mouse(int type, const EmscriptenMouseEvent& e) {
  const double x = static_cast<double>(e.targetX), y = static_cast<double>(e.targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      mouse_event(SDL_MOUSEMOTION, x, y);
      return false;
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e.button != 0) return false;
      mouse_event(SDL_MOUSEBUTTONDOWN, x, y);
      return true;  // no text selection, no focus moving away from the page
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (e.button != 0) return false;
      mouse_event(SDL_MOUSEBUTTONUP, x, y);
      return true;
    default:
      return false;
  }
}

bool WebInput::touch(int type, const EmscriptenTouchEvent& e) {
  const EmscriptenTouchPoint* point = nullptr;
  for (int i = 0; i < e.numTouches; ++i)
    if (e.touches[i].isChanged) point = &e.touches[i];
  if (point == nullptr) return true;
  const double x = static_cast<double>(point->targetX), y = static_cast<double>(point->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
      // In a box a tap is a click on its button; on a page that waits
      // for a key, it is a press of the space bar.
      touch_is_click_ = read_point_ == ReadPoint::Alert;
      if (touch_is_click_) {
        mouse_event(SDL_MOUSEMOTION, x, y);
        mouse_event(SDL_MOUSEBUTTONDOWN, x, y);
      }
      break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
      if (touch_is_click_) mouse_event(SDL_MOUSEMOTION, x, y);
      break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
      if (touch_is_click_) {
        mouse_event(SDL_MOUSEBUTTONUP, x, y);
      } else {
        SDL_Event space{};
        space.type = SDL_KEYDOWN;
        space.key.keysym.scancode = SDL_SCANCODE_SPACE;
        space.key.keysym.mod = KMOD_NUM;
        handle(space);
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        typed.text.text[0] = ' ';
        handle(typed);
        input_.flush();
      }
      break;
    default:
      break;
  }
  // No mouse events made up by the browser after the touch, no scrolling.
  return true;
}

void WebInput::press_break() {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.scancode = SDL_SCANCODE_PAUSE;
  down.key.keysym.mod = KMOD_LCTRL | KMOD_NUM;
  handle(down);
  input_.flush();
}

std::optional<Event> WebInput::take_event() {
  std::deque<Event>& q = input_.queue();
  if (q.empty()) return std::nullopt;
  Event e = q.front();
  q.pop_front();
  return e;
}

bool WebInput::take_break_key() {
  const bool latched = input_.take_break_latch();
  return latched || (pause_held_ && ctrl_held_);
}

bool WebInput::sleep_until_break(Micros t) {
  clock_.wait_until(t, [this] { return input_.break_latched() || input_.quit_queued(); });
  const bool quit = input_.quit_queued();
  return take_break_key() || quit;
}

}  // namespace somnara
