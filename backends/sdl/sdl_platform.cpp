#include "backends/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_environment.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_signals.h"
#include "backends/sdl/sdl_video.h"

namespace somnara {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The last stretch of a wait is slept by the clock, not by the event wait,
// whose timeout only counts whole milliseconds.
constexpr Micros kPreciseTail = 2000;
// Drivers that cannot wait for events are looked at this often.
constexpr int kPollSliceMs = 10;

std::atomic<bool> g_platform_alive{false};

// SDL for the lifetime of the platform: made first, ended last.
struct SdlSession {
  SdlSession() {
    if (g_platform_alive.exchange(true)) throw std::runtime_error("only one SDL platform at a time");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // SDL would turn SIGTERM and SIGINT into a window close, which asks
    // "Stop ?"; SdlSignals ends the program instead.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    keep_run_out_of_home();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      g_platform_alive = false;
      throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    // With no display SDL settles for a driver that shows nothing, and the
    // program would wait for ever at a question nobody sees. Such a driver
    // counts only when asked for by name.
    if (!video_driver_shows(SDL_GetCurrentVideoDriver())) {
      SDL_Quit();
      g_platform_alive = false;
      throw std::runtime_error("no display to open the window on (none found through DISPLAY or WAYLAND_DISPLAY)");
    }
  }
  ~SdlSession() {
    SDL_Quit();
    g_platform_alive = false;
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

bool is_alt_enter(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN && (e.key.keysym.mod & KMOD_ALT) != 0 &&
         (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER);
}

// The clock, the display and the input share one pump of SDL's events (every
// wait and look goes through it), so one object serves all three; the sound
// is SdlAudio's alone.
class SdlPlatform final : public Platform, Clock, Display, Input {
 public:
  explicit SdlPlatform(const SdlOptions& options)
      : video_(options), audio_(*this), width_(options.width), height_(options.height) {
    SDL_DisableScreenSaver();
    SDL_StartTextInput();
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    events_can_wake_ = driver != "dummy" && driver != "offscreen";
  }

  Clock& clock() override { return *this; }
  Display& display() override { return *this; }
  Input& input() override { return *this; }
  Audio& audio() override { return audio_; }

 private:
  // ---- Clock -----------------------------------------------------------
  Micros now() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - start_).count();
  }
  void sleep_until(Micros t) override {
    wait_until(t, [] { return false; });
  }
  void wait_event_until(Micros t) override {
    wait_until(t, [this] { return !input_.queue().empty(); });
  }

  // ---- Display ---------------------------------------------------------
  int screen_width() const override { return width_; }
  int screen_height() const override { return height_; }
  void present(const Framebuffer& fb) override { video_.present(fb); }
  void set_cursor_visible(bool visible) override { video_.set_cursor_visible(visible); }
  bool has_focus() override {
    pump();
    return video_.has_focus();
  }

  // ---- Input -----------------------------------------------------------
  std::optional<Event> take_event() override {
    pump();
    std::deque<Event>& q = input_.queue();
    if (q.empty()) return std::nullopt;
    Event e = q.front();
    q.pop_front();
    return e;
  }
  bool take_break_key() override {
    pump();
    const bool latched = input_.take_break_latch();
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const bool held = keys[SDL_SCANCODE_PAUSE] != 0 && (SDL_GetModState() & KMOD_CTRL) != 0;
    return latched || held;
  }
  bool sleep_until_break(Micros t) override {
    wait_until(t, [this] { return input_.break_latched() || input_.quit_queued(); });
    const bool quit = input_.quit_queued();
    return take_break_key() || quit;
  }

  void dispatch(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
      video_.on_window_event(e.window);
    } else if (is_alt_enter(e)) {
      input_.flush();
      if (e.key.repeat == 0) video_.toggle_fullscreen();
    } else {
      input_.handle(on_screen(e), now());
    }
  }

  // The mouse's place in the window turned into one on the virtual screen.
  SDL_Event on_screen(SDL_Event e) const {
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
      video_.window_to_screen_point(e.button.x, e.button.y);
    } else if (e.type == SDL_MOUSEMOTION) {
      video_.window_to_screen_point(e.motion.x, e.motion.y);
    }
    return e;
  }

  // Moves every event SDL holds into the platform's queue. Every wait looks
  // here at least once per wake-up, so an ending signal is seen at once.
  void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) dispatch(e);
    input_.flush();
    // Thrown once: what runs while the program unwinds may pump again.
    if (const int signal = signals_.caught(); signal != 0 && !ending_) {
      ending_ = true;
      throw SignalExit{128 + signal};
    }
  }

  // Sleeps until t or until done() holds, handling the window's events on
  // the way so that it stays responsive.
  template <class Done>
  void wait_until(Micros t, Done done) {
    for (;;) {
      pump();
      if (done()) return;
      const Micros left = t - now();
      if (left <= 0) return;
      const int ms = static_cast<int>((left - kPreciseTail) / 1000);
      if (ms < 1) {
        std::this_thread::sleep_until(start_ + std::chrono::microseconds(t));
      } else if (events_can_wake_) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, ms)) dispatch(e);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, kPollSliceMs)));
      }
    }
  }

  SdlSession session_;
  SdlSignals signals_;
  bool ending_ = false;
  SdlVideo video_;
  SdlAudio audio_;
  SdlInput input_;
  int width_, height_;
  bool events_can_wake_ = true;
  SteadyClock::time_point start_ = SteadyClock::now();
};

bool windowed_by_environment() {
  const char* v = std::getenv("SOMNARA_WINDOWED");
  return v != nullptr && std::string_view(v) == "1";
}

}  // namespace

std::unique_ptr<Platform> make_sdl_platform(const SdlOptions& options) {
  SdlOptions o = options;
  if (!o.fullscreen_chosen && windowed_by_environment()) o.fullscreen = false;
  return std::make_unique<SdlPlatform>(o);
}

}  // namespace somnara
