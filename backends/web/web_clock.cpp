#include "backends/web/web_clock.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace somnara {
namespace {

// Waits up to `ms` milliseconds, or until Module.somnaraWake() is called.
// setTimeout is clamped to 4 ms once timers nest, which every resumed
// wait does; a wait of less than a millisecond goes through a message
// instead, which is not clamped, so the frame clock keeps its 60 Hz.
// clang-format off
EM_ASYNC_JS(void, web_wait_ms, (double ms), {
  await new Promise((resolve) => {
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      Module.somnaraWake = null;
      resolve();
    };
    Module.somnaraWake = finish;
    if (ms >= 1) {
      setTimeout(finish, Math.floor(ms));
    } else {
      const channel = new MessageChannel();
      channel.port1.onmessage = finish;
      channel.port2.postMessage(0);
    }
  });
});
// clang-format on

// clang-format off
EM_JS(void, web_wake_now, (), {
  if (Module.somnaraWake) Module.somnaraWake();
});
// clang-format on

}  // namespace

WebClock::WebClock() : origin_ms_(emscripten_get_now()) {}

Micros WebClock::now() {
  const double at = frozen_at_ >= 0 ? frozen_at_ : emscripten_get_now();
  return static_cast<Micros>(std::floor((at - origin_ms_) * 1000.0));
}

void WebClock::sleep_until(Micros t) {
  wait_until(t, [] { return false; });
}

void WebClock::wait_event_until(Micros t) { wait_until(t, events_waiting_); }

void WebClock::wait_until(Micros t, const std::function<bool()>& done) {
  for (;;) {
    if (done()) return;
    const Micros left = t - now();
    if (left <= 0) return;
    web_wait_ms(static_cast<double>(left) / 1000.0);
  }
}

void WebClock::freeze() {
  if (frozen_at_ < 0) frozen_at_ = emscripten_get_now();
}

void WebClock::thaw() {
  if (frozen_at_ < 0) return;
  origin_ms_ += emscripten_get_now() - frozen_at_;
  frozen_at_ = -1;
}

void WebClock::wake() { web_wake_now(); }

void WebClock::pause_ms(double ms) { web_wait_ms(ms); }

}  // namespace somnara
