// Scrolling a window by whole lines: the span-by-span scroll against the
// plain rule applied pixel by pixel, one line at a time, on a window that
// other windows partly cover.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "services/runtime.h"
#include "services/screen/scroll.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"

namespace somnara {
namespace {

constexpr Pixel kBlank = 0xFFFFFF;

// One scroll as the rule states it: every visible pixel takes the one a line
// below it if that is inside the area and visible, else turns blank; then the
// band from band_top down turns blank.
void reference_scroll(Framebuffer& fb, const std::vector<Rect>& vis, const LineScroll& s) {
  auto visible = [&](int x, int y) {
    for (const Rect& r : vis)
      if (r.contains(x, y)) return true;
    return false;
  };
  const Rect& c = s.area;
  for (int y = c.y0; y < c.y1; ++y)
    for (int x = c.x0; x < c.x1; ++x) {
      if (!visible(x, y)) continue;
      const int sy = y + s.line_height;
      fb.at(x, y) = (sy < c.y1 && visible(x, sy)) ? fb.at(x, sy) : kBlank;
    }
  for (int y = s.band_top; y < c.y1; ++y)
    for (int x = c.x0; x < c.x1; ++x)
      if (visible(x, y)) fb.at(x, y) = kBlank;
}

struct Cover {
  int x, y, w, h;
};

struct Case {
  const char* name;
  std::vector<Cover> covers;  // windows opened over the scrolled one
  int lines;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ScrollTest : public testing::HeadlessTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ScrollTest, MatchesOneLineAtATimePixelByPixel) {
  const Case& c = GetParam();
  // The scrolled window stands partly off the screen's right edge; its
  // lines of 5 pixels leave a band under the last full line.
  G_OPENW6(1, 0, 0, 640, 480, 0);
  G_OPENW6(3, 60, 40, 600, 200, 10000);
  std::int16_t n = 4;
  for (const Cover& cv : c.covers)
    G_OPENW6(n++, static_cast<std::int16_t>(cv.x), static_cast<std::int16_t>(cv.y), static_cast<std::int16_t>(cv.w),
             static_cast<std::int16_t>(cv.h), 0);
  const Window& w = *services().windows.find(3);
  const std::vector<Rect> vis = services().windows.visible_client(w);
  const int line = 5;
  const int rows = w.client.height() / line;
  ASSERT_NE(w.client.height() % line, 0);
  const LineScroll s{w.client, line, w.client.y0 + (rows - 1) * line, kBlank};

  std::mt19937 rng(7);
  for (Pixel& p : screen().pixels) p = rng() & 0xFFFFFF;
  Framebuffer expected = screen();
  for (int i = 0; i < c.lines; ++i) reference_scroll(expected, vis, s);
  scroll_up(screen(), vis, s, c.lines);

  int differing = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < screen().height; ++y)
    for (int x = 0; x < screen().width; ++x)
      if (screen().at(x, y) != expected.at(x, y) && differing++ == 0) {
        first_x = x;
        first_y = y;
      }
  EXPECT_EQ(differing, 0) << "first at (" << first_x << ", " << first_y << ")";
}

// A thin window in the middle makes pixels whose way up passes through
// hidden rows while where they come from is visible; covers over an edge and a corner cut the rows into uneven spans.
const std::vector<Cover> kMiddle{{200, 100, 120, 8}};
const std::vector<Cover> kEdgeAndCorner{{40, 150, 100, 200}, {500, 20, 200, 60}, {300, 180, 90, 4}};

INSTANTIATE_TEST_SUITE_P(
    Covers, ScrollTest,
    ::testing::Values(Case{"uncovered_one_line", {}, 1}, Case{"uncovered_many", {}, 7},
                      Case{"middle_one_line", kMiddle, 1}, Case{"middle_three", kMiddle, 3},
                      Case{"middle_past_the_window", kMiddle, 60}, Case{"edge_and_corner_one_line", kEdgeAndCorner, 1},
                      Case{"edge_and_corner_many", kEdgeAndCorner, 12}, Case{"no_lines", kEdgeAndCorner, 0}),
    [](const ::testing::TestParamInfo<Case>& param_info) { return std::string(param_info.param.name); });

// The screen after printing `calls` one after the other into window 3, which
// window 2 partly covers, from the third row above its bottom.
Framebuffer printed(const std::vector<std::string>& calls) {
  HeadlessPlatform p;
  ServicesScope scope(p, p);
  G_OPENW6(1, 0, 0, 640, 480, 0);
  G_OPENW6(3, 60, 40, 400, 200, 10000);
  G_OPENW6(2, 150, 120, 60, 9, 0);
  // Closing a window makes the highest-numbered one left current: window 3,
  // still under window 2.
  G_OPENW6(4, 0, 0, 10, 10, 0);
  G_CLOSEW(4);
  const Window& w = *scope.services().windows.current();
  const int rows = w.client.height() / scope.services().font.line_skip();
  G_VTAB(static_cast<std::int16_t>(rows - 3));
  for (const std::string& c : calls) G_PRCSTR0(c);
  return scope.services().screen;
}

// Scrolls that a string's carriage returns and line feeds owe are done
// before the text after them is drawn: one call shows what printing the
// string line by line shows. Started three rows above the bottom, the
// string scrolls the window several times, twice by returns in a row.
TEST(PrintScrollTest, OneStringScrollsAsItsLinesPrintedOneByOne) {
  const std::vector<std::string> lines = {"eins\r\n",
                                          "zwei\r",
                                          "\r",
                                          "\r",
                                          "drei\n",
                                          "vier\r\n\r\n",
                                          "f\xFCnf und ein langer Rest, der am rechten Rand umbricht und "
                                          "dabei noch zweimal weiterschiebt, bis er endet"};
  std::string whole;
  for (const std::string& l : lines) whole += l;
  const Framebuffer one_call = printed({whole});
  const Framebuffer line_by_line = printed(lines);
  EXPECT_TRUE(one_call.pixels == line_by_line.pixels);
}

}  // namespace
}  // namespace somnara
