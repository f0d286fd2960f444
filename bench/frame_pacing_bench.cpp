// Frame pacing of the SDL backend: 600 screen changes (ring outlines, as the
// induction draws them) shown by the services' 60 Hz pacer, the intervals
// between the frames presented, and the CPU the process uses while it
// animates and while it waits five seconds for input.
//
// Runs with whatever SDL video driver the environment picks; without an X
// display it takes the dummy driver. Under a virtual X server:
//   SOMNARA_WINDOWED=1 xvfb-run -a -s "-screen 0 800x600x24" build/bench/frame_pacing_bench
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/sdl_platform.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

// The real platform with its display watched: notes when each frame is
// presented and how long presenting took.
class PresentLog final : public Platform, Display {
 public:
  explicit PresentLog(Platform& real) : real_(real) {}
  std::vector<Micros> presented;
  std::vector<Micros> present_cost;

  Clock& clock() override { return real_.clock(); }
  Display& display() override { return *this; }
  Input& input() override { return real_.input(); }
  Audio& audio() override { return real_.audio(); }

 private:
  int screen_width() const override { return real_.display().screen_width(); }
  int screen_height() const override { return real_.display().screen_height(); }
  void present(const Framebuffer& fb) override {
    const Micros start = real_.clock().now();
    real_.display().present(fb);
    presented.push_back(start);
    present_cost.push_back(real_.clock().now() - start);
  }
  void set_cursor_visible(bool visible) override { real_.display().set_cursor_visible(visible); }
  bool has_focus() override { return real_.display().has_focus(); }

  Platform& real_;
};

// User plus system CPU time of the process, in microseconds.
Micros cpu_time() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto us = [](const timeval& t) { return static_cast<Micros>(t.tv_sec) * 1000000 + t.tv_usec; };
  return us(u.ru_utime) + us(u.ru_stime);
}

double percentile(std::vector<Micros> v, double p) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
  return static_cast<double>(v[i]) / 1000.0;
}

int run(ScaleMode scale) {
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("DISPLAY") == nullptr)
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlOptions options;
  options.scale = scale;
  std::unique_ptr<Platform> sdl = make_sdl_platform(options);
  PresentLog log(*sdl);
  ServicesScope scope(log);

  G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  G_COLOR(0);
  G_PBOX(0, 0, G_XRES(), G_YRES());
  svc().pacer.flush();
  log.presented.clear();
  log.present_cost.clear();

  constexpr int kChanges = 600;
  const Micros wall0 = sdl->clock().now(), cpu0 = cpu_time();
  for (int i = 0; i < kChanges; ++i) {
    const auto inset = static_cast<std::int16_t>(1 + (i * 4) % 160);
    G_COLOR(static_cast<std::int16_t>(i / 40 % 2 == 0 ? 14 : 0));
    G_RBOX(static_cast<std::int16_t>(10 + inset), static_cast<std::int16_t>(10 + inset),
           static_cast<std::int16_t>(628 - inset), static_cast<std::int16_t>(468 - inset));
  }
  svc().pacer.flush();
  const Micros wall1 = sdl->clock().now(), cpu1 = cpu_time();

  std::vector<Micros> intervals;
  for (std::size_t i = 1; i < log.presented.size(); ++i) intervals.push_back(log.presented[i] - log.presented[i - 1]);

  // Waiting for a key that does not come.
  constexpr Micros kWait = 5000000;
  const Micros wait_end = sdl->clock().now() + kWait;
  const Micros cpu2 = cpu_time(), wall2 = sdl->clock().now();
  int events = 0;
  while (sdl->clock().now() < wait_end) {
    svc().pacer.wait_event_until(wait_end);
    while (sdl->input().take_event()) ++events;
  }
  const Micros cpu3 = cpu_time(), wall3 = sdl->clock().now();

  std::printf("video driver: %s\n", std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "(default)");
  std::printf("frames presented: %zu for %d changes in %.3f s\n", log.presented.size(), kChanges,
              static_cast<double>(wall1 - wall0) / 1e6);
  std::printf("frame interval: median %.3f ms, 99th percentile %.3f ms, min %.3f ms, max %.3f ms\n",
              percentile(intervals, 50), percentile(intervals, 99), percentile(intervals, 0),
              percentile(intervals, 100));
  std::printf("present() itself: median %.3f ms, 99th percentile %.3f ms\n", percentile(log.present_cost, 50),
              percentile(log.present_cost, 99));
  std::printf("CPU while animating: %.1f %% of a core\n",
              100.0 * static_cast<double>(cpu1 - cpu0) / static_cast<double>(wall1 - wall0));
  std::printf("CPU while waiting %.1f s for input: %.3f %% of a core (%d events meanwhile)\n",
              static_cast<double>(wall3 - wall2) / 1e6,
              100.0 * static_cast<double>(cpu3 - cpu2) / static_cast<double>(wall3 - wall2), events);
  return 0;
}

}  // namespace
}  // namespace somnara

// `frame_pacing_bench integer` enlarges by whole numbers only, as --scale=integer does.
int main(int argc, char** argv) {
  const bool integer = argc > 1 && std::string(argv[1]) == "integer";
  return somnara::run(integer ? somnara::ScaleMode::integer : somnara::ScaleMode::sharp);
}
