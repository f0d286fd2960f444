// The page's keyboard, mouse and touch as the platform's events. Keys and
// mouse buttons are turned into the SDL events the desktop's input takes,
// so both editions share one key table and one way of pairing a key with
// its text. Keys go to the program wherever the page's focus is; the
// browser keeps only its own commands (reload, close, full screen, its
// tools), and no key scrolls the page or moves its focus.
#pragma once

#include <SDL2/SDL_events.h>

#include <emscripten/html5.h>

#include "backends/sdl/sdl_input.h"
#include "backends/web/web_clock.h"
#include "backends/web/web_display.h"
#include "services/observer.h"
#include "services/platform/input.h"

namespace somnara {

class WebInput final : public Input {
 public:
  WebInput(WebClock& clock, WebDisplay& display);
  ~WebInput() override;
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  std::optional<Event> take_event() override;
  bool take_break_key() override;
  bool sleep_until_break(Micros t) override;

  bool events_waiting() { return !input_.queue().empty(); }
  // Where the program last asked for input: a tap answers a box as a click
  // does, and elsewhere stands for a key.
  void note_read(ReadPoint point) { read_point_ = point; }
  // The page's Stop control: Ctrl+Break, as from the keyboard.
  void press_break();

 private:
  static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* self);
  bool key(int type, const EmscriptenKeyboardEvent& e);
  bool mouse(int type, const EmscriptenMouseEvent& e);
  bool touch(int type, const EmscriptenTouchEvent& e);
  void mouse_event(Uint32 type, double css_x, double css_y);
  void handle(const SDL_Event& e);

  WebClock& clock_;
  WebDisplay& display_;
  SdlInput input_;
  bool pause_held_ = false;
  bool ctrl_held_ = false;
  bool num_lock_ = true;  // as the keypad's last key showed it
  ReadPoint read_point_ = ReadPoint::KeyGet;
  bool touch_is_click_ = false;
};

}  // namespace somnara
