// Where the SDL backend puts the 640 x 480 screen in windows of the usual
// sizes, and how it enlarges it by a fraction: every screen pixel must come
// out equally heavy, blended only in the one window pixel on each of its
// edges.
#include <gtest/gtest.h>

#include <SDL2/SDL_rect.h>

#include <algorithm>
#include <vector>

#include "backends/sdl/screen_fit.h"
#include "backends/sdl/sharp_scale.h"

namespace somnara {
namespace {

struct FitCase {
  const char* name;
  int out_w, out_h;
  ScaleMode mode;
  int x, y, width, height;
  ScaleFilter filter;
};

const FitCase kFitCases[] = {
    {"1920 x 1080 twice", 1920, 1080, ScaleMode::sharp, 320, 60, 1280, 960, ScaleFilter::exact},
    {"1366 x 768 by 1.6", 1366, 768, ScaleMode::sharp, 171, 0, 1024, 768, ScaleFilter::sharp},
    {"1366 x 768 in whole steps", 1366, 768, ScaleMode::integer, 363, 144, 640, 480, ScaleFilter::exact},
    {"1024 x 768 filled", 1024, 768, ScaleMode::sharp, 0, 0, 1024, 768, ScaleFilter::sharp},
    {"640 x 480 one to one", 640, 480, ScaleMode::sharp, 0, 0, 640, 480, ScaleFilter::exact},
    {"1000 x 600 by 1.25", 1000, 600, ScaleMode::sharp, 100, 0, 800, 600, ScaleFilter::sharp},
    {"1400 x 1000 twice with bars", 1400, 1000, ScaleMode::sharp, 60, 20, 1280, 960, ScaleFilter::exact},
    {"2560 x 1440 three times", 2560, 1440, ScaleMode::integer, 320, 0, 1920, 1440, ScaleFilter::exact},
    {"smaller than the screen", 600, 400, ScaleMode::sharp, 33, 0, 533, 400, ScaleFilter::shrink},
    {"smaller, whole steps impossible", 600, 400, ScaleMode::integer, 33, 0, 533, 400, ScaleFilter::shrink},
};

TEST(ScreenFitTest, TheScreenKeepsItsShapeBetweenBlackBars) {
  for (const FitCase& c : kFitCases) {
    const ScreenFit fit = fit_screen(c.out_w, c.out_h, 640, 480, c.mode);
    EXPECT_EQ(fit.x, c.x) << c.name;
    EXPECT_EQ(fit.y, c.y) << c.name;
    EXPECT_EQ(fit.width, c.width) << c.name;
    EXPECT_EQ(fit.height, c.height) << c.name;
    EXPECT_EQ(fit.filter, c.filter) << c.name;
  }
}

TEST(ScreenFitTest, WindowPixelsMapToTheScreenPixelUnderTheirMiddle) {
  // 1024 window pixels for 640 screen pixels starting at 171: screen pixel
  // 5 spans window pixels 8.0 to 9.6 after the start.
  EXPECT_EQ(window_to_screen(171 + 8, 171, 1024, 640), 5);
  EXPECT_EQ(window_to_screen(171 + 9, 171, 1024, 640), 5);
  EXPECT_EQ(window_to_screen(171 + 10, 171, 1024, 640), 6);
  EXPECT_EQ(window_to_screen(171 + 1023, 171, 1024, 640), 639);
  // The bars lie outside the screen.
  EXPECT_EQ(window_to_screen(170, 171, 1024, 640), -1);
  EXPECT_EQ(window_to_screen(171 + 1024, 171, 1024, 640), 640);
}

// The smallest rectangle that holds all of `parts`.
SDL_Rect bounds(const std::vector<SDL_Rect>& parts) {
  SDL_Rect all{0, 0, 0, 0};
  for (const SDL_Rect& r : parts) {
    if (SDL_RectEmpty(&all)) {
      all = r;
    } else {
      SDL_UnionRect(&all, &r, &all);
    }
  }
  return all;
}

// The screen enlarged to w x h in one go.
std::vector<Pixel> enlarged(const Framebuffer& screen, int w, int h) {
  SharpScaler scaler;
  scaler.resize(screen.width, screen.height, w, h);
  const SDL_Rect changed = bounds(scaler.update(screen));
  EXPECT_TRUE(changed.x == 0 && changed.y == 0 && changed.w == w && changed.h == h) << "the first frame is new";
  return {scaler.pixels(), scaler.pixels() + static_cast<std::ptrdiff_t>(w) * h};
}

// Lines one screen pixel wide, three black pixels apart, across `count`
// pixels, enlarged to `span`: each line's summed brightness and how many
// window pixels it lights.
struct LineShares {
  std::vector<long> sums;
  std::vector<int> lit;
};
LineShares enlarge_lines(int count, int span) {
  Framebuffer screen(count, 2, 0);
  for (int x = 2; x < count; x += 4) screen.at(x, 0) = screen.at(x, 1) = rgb(255, 255, 255);
  const std::vector<Pixel> out = enlarged(screen, span, 2);
  LineShares shares;
  for (int x = 2; x < count; x += 4) {
    long sum = 0;
    int lit = 0;
    // From the middle of the gap before the line to the middle of the next.
    for (int o = static_cast<int>((x - 1.5) * span / count);
         o < std::min(span, static_cast<int>((x + 2.5) * span / count)); ++o) {
      const Pixel p = out[static_cast<std::size_t>(o)];
      sum += static_cast<long>(p & 0xFF);
      if (p != 0) ++lit;
      EXPECT_EQ(p, out[static_cast<std::size_t>(span + o)]) << "rows differ at " << o;
      EXPECT_TRUE(p == rgb(p >> 16, p >> 16, p >> 16)) << "a blend of white and black is grey";
    }
    shares.sums.push_back(sum);
    shares.lit.push_back(lit);
  }
  return shares;
}

TEST(SharpScalerTest, EvenlySpacedThinLinesStayEquallyHeavyAndNarrow) {
  const struct {
    int count, span;
  } cases[] = {{640, 1024}, {480, 768}, {640, 800}, {480, 600}, {640, 1279}, {640, 640}, {640, 1280}};
  for (const auto& c : cases) {
    const LineShares got = enlarge_lines(c.count, c.span);
    const double each = 255.0 * c.span / c.count;
    // Within one step of the 256ths the blends are made in.
    for (std::size_t i = 0; i < got.sums.size(); ++i)
      ASSERT_NEAR(static_cast<double>(got.sums[i]), each, 2.0) << c.count << " to " << c.span << ", line " << i;
    const int widest = *std::max_element(got.lit.begin(), got.lit.end());
    EXPECT_LE(widest, (c.span + c.count - 1) / c.count + 1) << c.count << " to " << c.span;
  }
}

TEST(SharpScalerTest, WholeStepsRepeatEachPixelUnblended) {
  Framebuffer screen(3, 2);
  const Pixel colours[] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(1, 2, 3), rgb(250, 251, 252), 0};
  for (int i = 0; i < 6; ++i) screen.pixels[static_cast<std::size_t>(i)] = colours[i];
  const std::vector<Pixel> out = enlarged(screen, 9, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ(out[static_cast<std::size_t>(y * 9 + x)], screen.at(x / 3, y / 3)) << x << "," << y;
}

TEST(SharpScalerTest, AnEdgePixelMixesTheTwoColoursByTheirCover) {
  // Two screen pixels over three window pixels: the middle one is half of
  // each, red and blue alike.
  Framebuffer screen(2, 1);
  screen.at(0, 0) = rgb(200, 0, 100);
  screen.at(1, 0) = rgb(0, 100, 200);
  const std::vector<Pixel> out = enlarged(screen, 3, 1);
  EXPECT_EQ(out[0], rgb(200, 0, 100));
  EXPECT_EQ(out[1], rgb(100, 50, 150));
  EXPECT_EQ(out[2], rgb(0, 100, 200));
}

TEST(SharpScalerTest, AChangedFrameComesOutAsIfEnlargedAfresh) {
  // A tunnel of rings, then one ring more and a dot: only their pieces are
  // enlarged again, and the result must not tell.
  Framebuffer screen(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (std::min({x, y, 639 - x, 479 - y}) % 8 == 0) screen.at(x, y) = rgb(0, 255, 255);
  SharpScaler scaler;
  scaler.resize(640, 480, 1024, 768);
  scaler.update(screen);
  EXPECT_TRUE(scaler.update(screen).empty()) << "nothing changed";
  for (int x = 100; x <= 539; ++x) screen.at(x, 100) = screen.at(x, 379) = rgb(255, 0, 0);
  for (int y = 100; y <= 379; ++y) screen.at(100, y) = screen.at(539, y) = rgb(255, 0, 0);
  screen.at(639, 479) = rgb(255, 255, 255);
  const std::vector<SDL_Rect> parts = scaler.update(screen);
  // Only the ring's sides and the dot: far less than the ring's square.
  long area = 0;
  for (const SDL_Rect& r : parts) area += static_cast<long>(r.w) * r.h;
  EXPECT_LT(area, 1024L * 768 / 4);
  const SDL_Rect changed = bounds(parts);
  EXPECT_LE(changed.x, 160);
  EXPECT_GE(changed.x + changed.w, 1024);
  EXPECT_LE(changed.y, 160);
  EXPECT_EQ(changed.y + changed.h, 768);
  const std::vector<Pixel> fresh = enlarged(screen, 1024, 768);
  const std::vector<Pixel> kept(scaler.pixels(), scaler.pixels() + fresh.size());
  EXPECT_TRUE(kept == fresh);
}

TEST(SharpScalerTest, OnePixelChangedAnywhereIsShownAndOnlyNearIt) {
  // 100 x 30 does not divide into the pieces rows are compared in: the last
  // piece of a row is short.
  const struct { int x, y; } places[] = {{0, 0}, {99, 29}, {98, 0}, {97, 15}, {8, 8}, {7, 7}, {50, 29}};
  for (const auto& at : places) {
    Framebuffer screen(100, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 100; ++x) screen.at(x, y) = rgb(x * 2, y * 8, 40);
    SharpScaler scaler;
    scaler.resize(100, 30, 163, 49);
    scaler.update(screen);
    screen.at(at.x, at.y) = rgb(255, 255, 255);
    const std::vector<SDL_Rect> parts = scaler.update(screen);
    ASSERT_FALSE(parts.empty()) << at.x << "," << at.y;
    // The window pixels the screen pixel covers, partly or wholly.
    const SDL_Rect covered{at.x * 163 / 100, at.y * 49 / 30, (at.x + 1) * 163 / 100 - at.x * 163 / 100 + 1,
                           (at.y + 1) * 49 / 30 - at.y * 49 / 30 + 1};
    const SDL_Rect changed = bounds(parts);
    SDL_Rect inside{};
    SDL_IntersectRect(&covered, &changed, &inside);
    EXPECT_GE(inside.w, covered.w - 1) << at.x << "," << at.y;
    EXPECT_GE(inside.h, covered.h - 1) << at.x << "," << at.y;
    EXPECT_LE(changed.w, 30) << "only the pieces near " << at.x << "," << at.y;
    EXPECT_LE(changed.h, 4) << "only the rows near " << at.x << "," << at.y;
    const std::vector<Pixel> fresh = enlarged(screen, 163, 49);
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), scaler.pixels())) << at.x << "," << at.y;
  }
}

TEST(SharpScalerTest, AChangedRowGoesOutAsOneRectangle) {
  // A ring's top edge: one row of the screen, shown as one strip rather than
  // a rectangle per piece.
  Framebuffer screen(640, 480);
  SharpScaler scaler;
  scaler.resize(640, 480, 1024, 768);
  scaler.update(screen);
  for (int x = 20; x < 620; ++x) screen.at(x, 40) = rgb(0, 255, 255);
  const std::vector<SDL_Rect> parts = scaler.update(screen);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_LE(parts[0].x, 32);
  EXPECT_GE(parts[0].x + parts[0].w, 992);
  EXPECT_LE(parts[0].h, 3);
}

}  // namespace
}  // namespace somnara
