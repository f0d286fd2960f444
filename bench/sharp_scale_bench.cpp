// The processor's share of enlarging the 640 x 480 screen, as the SDL
// backend does for each frame it shows: by a fraction on a 1366 x 768 or a
// 1024 x 768 display (1.6 times), by whole numbers on 1920 x 1080 (twice)
// and 3840 x 2160 (four times). Time per frame and the share of one core at
// 60 frames a second, when the whole screen changes from frame to frame and
// when one ring of the tunnel does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "backends/sdl/sharp_scale.h"

namespace somnara {
namespace {

constexpr int kFrames = 600;

// A ring's outline `inset` pixels inside the screen's edge.
void draw_ring(Framebuffer& screen, int inset, Pixel colour) {
  for (int x = inset; x < 640 - inset; ++x) screen.at(x, inset) = screen.at(x, 479 - inset) = colour;
  for (int y = inset; y < 480 - inset; ++y) screen.at(inset, y) = screen.at(639 - inset, y) = colour;
}

// Set from the command line: only the cases whose name starts with it.
const char* g_only = "";

template <class Change>
void measure(const char* what, int w, int h, Change change) {
  if (std::strncmp(what, g_only, std::strlen(g_only)) != 0) return;
  Framebuffer screen(640, 480);
  SharpScaler scaler;
  scaler.resize(640, 480, w, h);
  scaler.update(screen);
  std::vector<double> ms;
  for (int i = 0; i < kFrames; ++i) {
    change(screen, i);
    const auto t0 = std::chrono::steady_clock::now();
    scaler.update(screen);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  std::printf("%-22s 640x480 to %dx%d: median %.3f ms, 99th percentile %.3f ms per frame; %.2f %% of a core at 60 Hz\n",
              what, w, h, median, ms[ms.size() * 99 / 100], median * 60 / 10);
}

int run() {
  const struct { int w, h; } sizes[] = {{1024, 768}, {800, 600}, {1279, 959}, {1280, 960}, {2560, 1920}};
  for (const auto& size : sizes) {
    measure("whole screen changes:", size.w, size.h, [](Framebuffer& screen, int i) {
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) screen.at(x, y) = (x + y + i) % 4 == 0 ? rgb(0, 255, 255) : 0;
    });
    measure("one ring per frame:", size.w, size.h, [](Framebuffer& screen, int i) {
      draw_ring(screen, 1 + (i * 4) % 160, i / 40 % 2 == 0 ? rgb(0, 255, 255) : 0);
    });
  }
  return 0;
}

}  // namespace
}  // namespace somnara

// `sharp_scale_bench one` measures only the ring cases.
int main(int argc, char** argv) {
  if (argc > 1) somnara::g_only = argv[1];
  return somnara::run();
}
