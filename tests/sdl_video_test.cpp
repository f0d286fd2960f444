// The SDL window on SDL's dummy video driver, whose window surface is what
// the window shows: after SDL replaced that surface (the window resized, its
// events not yet handled) the next frame reaches it whole, not only the
// parts that changed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "backends/sdl/sdl_video.h"

namespace somnara {
namespace {

constexpr int kWidth = 640, kHeight = 480;

// A frame in which every pixel differs from black and from its neighbours'
// rows and columns, so that a missing part shows.
Framebuffer pattern() {
  Framebuffer fb(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) fb.at(x, y) = rgb(1 + x % 250, 1 + y % 250, 1 + (x + y) % 250);
  return fb;
}

SDL_Window* the_window() {
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

// Screen pixels the window's surface does not show at the centre of their
// place, the window holding the screen `scale` times without bars.
int pixels_not_shown(SDL_Window* window, const Framebuffer& fb, int scale) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  int wrong = 0;
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x) {
      Uint32 p = 0;
      const auto* row =
          static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y * scale + scale / 2) * s->pitch;
      std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x * scale + scale / 2) * 4, sizeof p);
      if ((p & 0xFFFFFF) != fb.at(x, y)) ++wrong;
    }
  return wrong;
}

struct Replacement {
  const char* name;
  int through_w, through_h;  // the window's size on the way (0: none)
  int w, h;                  // and at last
  int scale;
};

class SdlVideoSurfaceTest : public ::testing::TestWithParam<Replacement> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_P(SdlVideoSurfaceTest, NextFrameShowsWhole) {
  const Replacement r = GetParam();
  SdlOptions options;
  options.fullscreen = false;
  options.window_width = kWidth;
  options.window_height = kHeight;
  SdlVideo video(options);
  SDL_Window* window = the_window();
  ASSERT_NE(window, nullptr);
  Framebuffer frame = pattern();
  video.present(frame);
  ASSERT_EQ(pixels_not_shown(window, frame, 1), 0);

  // SDL drops the window's surface on each change of size; the new one is
  // made at the next frame, before the program sees the size events. Away
  // and back, it comes at the old one's size and often at its address.
  if (r.through_w > 0) SDL_SetWindowSize(window, r.through_w, r.through_h);
  SDL_SetWindowSize(window, r.w, r.h);
  for (int y = 100; y < 108; ++y)
    for (int x = 200; x < 208; ++x) frame.at(x, y) = rgb(255, 255, 255);
  video.present(frame);
  EXPECT_EQ(pixels_not_shown(window, frame, r.scale), 0);

  // And once the events are handled, still.
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_WINDOWEVENT) video.on_window_event(e.window);
  EXPECT_EQ(pixels_not_shown(window, frame, r.scale), 0);
}

INSTANTIATE_TEST_SUITE_P(Resized, SdlVideoSurfaceTest,
                         ::testing::Values(Replacement{"AwayAndBack", 800, 600, kWidth, kHeight, 1},
                                           Replacement{"Twice", 0, 0, 2 * kWidth, 2 * kHeight, 2}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace somnara
