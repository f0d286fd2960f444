// Windows, clipping, fills, outlines, rounded corners and lines on the
// virtual screen, pixel for pixel.
#include <gtest/gtest.h>

#include "services/screen/palette.h"
#include "services/screen/raster.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "support/keys.h"

namespace somnara {
namespace {

using testing::HeadlessTest;

// Drawing calls take client coordinates of the current window, while px and count work on the
// whole screen. A check on what another window shows therefore needs px, and a check on the window
// being drawn in uses cpx.
class DrawingTest : public HeadlessTest {
 protected:
  // Window 1 as the program opens it: the whole screen, thin border.
  void open_full() { G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0); }
  // Client pixel of the current window.
  Pixel cpx(int x, int y) {
    // The window is looked up at each call, so the same x, y names a different screen pixel once a
    // window is opened or closed.
    const Window* w = services().windows.current();
    return px(w->client.x0 + x, w->client.y0 + y);
  }
  // Scans the whole screen including window borders, so expected counts must add them.
  int count(Pixel colour) {
    int n = 0;
    for (Pixel p : screen().pixels) n += p == colour;
    return n;
  }
};

TEST_F(DrawingTest, FullScreenWindowHasOnePixelBorderAndWhiteClient) {
  EXPECT_EQ(G_XRES(), 640);
  EXPECT_EQ(G_YRES(), 480);
  open_full();
  // With a window open, the same calls give its client size: 640 less one border pixel on each
  // side is 638.
  EXPECT_EQ(G_XRES(), 638);
  EXPECT_EQ(G_YRES(), 478);
  const WinRect r = G_GETWINRECT(1);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.width, 640);
  EXPECT_EQ(r.height, 480);
  EXPECT_EQ(px(0, 0), kBlack);
  EXPECT_EQ(px(639, 479), kBlack);
  EXPECT_EQ(px(1, 1), kWhite);
  EXPECT_EQ(px(638, 478), kWhite);
}

TEST_F(DrawingTest, SinglePixelBoxAndEmptyLine) {
  open_full();
  G_PBOX(10, 10, 10, 10);
  // The border is two full rows of 640 and two columns of 478, since the rows already hold the
  // corners. That makes 2236, and the box adds exactly one.
  EXPECT_EQ(count(kBlack), 640 * 2 + 478 * 2 + 1);
  EXPECT_EQ(cpx(10, 10), kBlack);
  // Start and end coincide and the end point is left out, so nothing is drawn.
  G_LINE(0, 0, 0, 0);
  EXPECT_EQ(cpx(0, 0), kWhite);
}

TEST_F(DrawingTest, LineLeavesOutItsEndPoint) {
  open_full();
  G_LINE(5, 5, 9, 5);
  for (int x = 5; x < 9; ++x) EXPECT_EQ(cpx(x, 5), kBlack) << x;
  EXPECT_EQ(cpx(9, 5), kWhite);
  // The end now has the smaller y, which shows that the pixel left out is the second point given,
  // not the larger coordinate.
  G_LINE(20, 30, 20, 20);  // upwards
  for (int y = 21; y <= 30; ++y) EXPECT_EQ(cpx(20, y), kBlack) << y;
  EXPECT_EQ(cpx(20, 20), kWhite);
}

TEST_F(DrawingTest, FillZeroFollowsLaterColourAndPatternEightIsBackground) {
  open_full();
  G_DEFFILL(0);
  G_COLOR(4);
  G_PBOX(10, 10, 20, 20);
  EXPECT_EQ(cpx(15, 15), rgb(0, 0, 128));
  // The background colour is set after the fill here, and the inside still takes it.
  G_DEFFILL(8);
  G_COLOR(0);
  G_BCLOR(14);
  G_PBOX(30, 10, 40, 20);
  EXPECT_EQ(cpx(35, 15), rgb(0, 255, 255));
  EXPECT_EQ(cpx(30, 10), kBlack);  // the outline stays in the foreground colour
}

// One fill number and the colour expected at the centre of a box drawn with it.
struct StockFill {
  int fill;
  Pixel inside;
};
// GoogleTest finds this through the argument's namespace and uses it in failure messages, so it
// must stay in the same namespace as StockFill.
void PrintTo(const StockFill& c, std::ostream* os) { *os << "fill " << c.fill; }

class StockFillTest : public DrawingTest, public ::testing::WithParamInterface<StockFill> {};

// Red when the fill is chosen, green when the box is drawn: fill 0 follows
// the colour, fills from 43 on keep the red, and the outline is always in
// the colour of the moment.
TEST_P(StockFillTest, FillsInsideAndOutlinesInForeground) {
  open_full();
  G_COLOR(9);
  G_BCLOR(12);
  G_DEFFILL(static_cast<std::int16_t>(GetParam().fill));
  G_COLOR(10);
  G_PBOX(100, 100, 120, 110);
  // The centre lies well inside the one-pixel outline, so it shows the fill alone.
  EXPECT_EQ(cpx(110, 105), GetParam().inside);
  EXPECT_EQ(cpx(100, 100), rgb(0, 255, 0));
  EXPECT_EQ(cpx(120, 110), rgb(0, 255, 0));
}

// The colours in the test body explain the table: red (9) is current when the fill is chosen,
// green (10) when drawing, and blue (12) is the background that fill 8 shows. Fill 42 is hollow,
// so its white is the client underneath.
INSTANTIATE_TEST_SUITE_P(Fills, StockFillTest,
                         ::testing::Values(StockFill{37, kWhite}, StockFill{38, rgb(192, 192, 192)},
                                           StockFill{39, rgb(128, 128, 128)}, StockFill{40, rgb(64, 64, 64)},
                                           StockFill{41, kBlack}, StockFill{42, kWhite}, StockFill{49, rgb(255, 0, 0)},
                                           StockFill{1000, rgb(255, 0, 0)}, StockFill{0, rgb(0, 255, 0)},
                                           StockFill{8, rgb(0, 0, 255)}),
                         [](const ::testing::TestParamInfo<StockFill>& param_info) {
                           // The fill number makes the test name, so each number may appear once
                           // in the table.
                           return "Fill" + std::to_string(param_info.param.fill);
                         });

TEST_F(DrawingTest, PatternIsAlignedToTheClientOrigin) {
  open_full();
  G_COLOR(0);
  G_BCLOR(15);
  G_DEFFILL(4);  // checkerboard: row 0 is 0xAA, set bits show the background
  // Starting at -1 puts the top and left outline outside the client, so the pixels at 0 belong to
  // the pattern. 0xAA is 10101010: x 0 has a set bit and is white, x 1 is black.
  G_PBOX(-1, -1, 16, 16);
  EXPECT_EQ(cpx(0, 0), kWhite);
  EXPECT_EQ(cpx(1, 0), kBlack);
  EXPECT_EQ(cpx(0, 1), kBlack);
  EXPECT_EQ(cpx(8, 8), kWhite);
}

TEST_F(DrawingTest, HatchKeepsTheColourOfItsDefinition) {
  open_full();
  G_COLOR(9);
  G_DEFFILL(43);  // horizontal lines
  G_COLOR(12);
  G_PBOX(0, 0, 20, 20);
  int red = 0;
  // Rows 1 to 19 skip the outline at 0 and 20. Any red row will do, so the test does not fix where
  // the hatch lines fall.
  for (int y = 1; y < 20; ++y) red += cpx(5, y) == rgb(255, 0, 0);
  EXPECT_GT(red, 0);
  EXPECT_EQ(cpx(0, 0), rgb(0, 0, 255));
}

TEST_F(DrawingTest, HugeCoordinatesAreClipped) {
  open_full();
  // These are the limits of a 16-bit coordinate; the width, 65535, no longer fits in a signed
  // 16-bit value.
  G_PBOX(-32768, -32768, 32767, 32767);
  G_LINE(-32768, -32768, 32767, 32767);
  G_RBOX(-32768, -32768, 32767, 32767);
  G_BOX(-30000, 5, 30000, 5);
  EXPECT_EQ(cpx(300, 300), kBlack);
  // The box fills the client and the border was black already, so every screen pixel counts. The
  // later shapes draw black on black and must not change that.
  EXPECT_EQ(count(kBlack), 640 * 480);
}

TEST_F(DrawingTest, RoundBoxCornersFollowTheOtherSide) {
  open_full();
  // 0,0 to 200,100: ellipse 25 wide, 50 high.
  G_RBOX(0, 0, 200, 100);
  // The arcs reach 12 pixels along the top edge but 25 down the side.
  auto first_black_in_row0 = [&] {
    for (int x = 0; x <= 200; ++x)
      if (cpx(x, 0) == kBlack) return x;
    // An edge with no black pixel gives -1, which fails the lower bounds below.
    return -1;
  };
  auto first_black_in_col0 = [&] {
    for (int y = 0; y <= 100; ++y)
      if (cpx(0, y) == kBlack) return y;
    return -1;
  };
  EXPECT_GT(first_black_in_row0(), 0);
  EXPECT_LE(first_black_in_row0(), 12);
  // The lower bound of 12 tells the two radii apart: with width and height swapped, the side arc
  // would end by 12.
  EXPECT_GT(first_black_in_col0(), 12);
  EXPECT_LE(first_black_in_col0(), 25);
  // Symmetric on the far sides.
  EXPECT_EQ(cpx(200 - first_black_in_row0(), 0), kBlack);
  // One pixel further right is already outside the arc, so the mirrored corner must match exactly
  // and not just overlap.
  EXPECT_EQ(cpx(200 - first_black_in_row0() + 1, 0), kWhite);
  EXPECT_EQ(cpx(200, 100 - first_black_in_col0()), kBlack);
  EXPECT_EQ(cpx(200, 100 - first_black_in_col0() + 1), kWhite);
  EXPECT_EQ(cpx(100, 50), kWhite);  // the inside is left alone
  EXPECT_EQ(cpx(0, 0), kWhite);
}

TEST_F(DrawingTest, RoundBoxLooksRight) {
  open_full();
  G_COLOR(14);
  G_DEFFILL(0);
  G_COLOR(0);
  // Fill 0 follows the colour at drawing time, so this paints the client black although colour 14
  // was current when the fill was chosen.
  G_PBOX(0, 0, 640, 480);
  G_COLOR(14);
  // Forty rings, i from 1 to 157, each 4 pixels further in on every side: the first runs from
  // 11,11 to 629,469, the last from 167,167 to 473,313.
  for (int i = 1; i <= 160; i += 4) {
    G_RBOX(static_cast<std::int16_t>(i + 10), static_cast<std::int16_t>(i + 10), static_cast<std::int16_t>(630 - i),
           static_cast<std::int16_t>(470 - i));
  }
  EXPECT_TRUE(testing::matches_golden(screen(), "tunnel_rings"));
}

TEST_F(DrawingTest, OpeningAnOpenWindowBringsItToTheFront) {
  open_full();
  G_OPENW6(2, 0, 0, 450, 325, 0);
  G_COLOR(9);
  G_OPENW6(1, 5, 5, 10, 10, 16);  // already open: position and frame stay
  EXPECT_EQ(services().windows.current()->number, 1);
  // The last entry of the stacking order is the window in front.
  EXPECT_EQ(services().windows.stacking().back(), 1);
  EXPECT_EQ(G_GETWINRECT(1).width, 640);
  EXPECT_EQ(G_XRES(), 638);
}

TEST_F(DrawingTest, LowerWindowDrawsOnlyWhereItShows) {
  open_full();
  G_OPENW6(5, 0, 0, 200, 200, 0);
  G_OPENW6(2, 100, 100, 200, 200, 0);
  G_OPENW6(3, 400, 300, 50, 50, 0);
  G_CLOSEW(3);  // the highest number, 5, is current but 2 lies over it
  // The pixel checks below only mean something if the box goes to window 5, so a wrong current
  // window stops the test here.
  ASSERT_EQ(services().windows.current()->number, 5);
  G_COLOR(9);
  G_PBOX(0, 0, 300, 300);
  EXPECT_EQ(px(50, 50), rgb(255, 0, 0));
  EXPECT_EQ(px(150, 150), kWhite);  // window 2's client
  EXPECT_EQ(px(100, 150), kBlack);  // window 2's border
  EXPECT_EQ(px(250, 250), kWhite);  // window 1, outside window 5
}

TEST_F(DrawingTest, ClosingAWindowFallsBackToTheHighestNumberWithItsState) {
  open_full();
  G_COLOR(9);
  G_DEFFILL(39);
  G_OPENW6(2, 0, 0, 450, 325, 0);
  EXPECT_EQ(G_XRES(), 448);
  EXPECT_EQ(G_YRES(), 323);
  // Belongs to window 2. If it leaked into window 1, the outline checked after closing would be
  // blue instead of red.
  G_COLOR(12);
  G_CLOSEW(2);
  EXPECT_EQ(G_XRES(), 638);
  G_PBOX(500, 400, 510, 410);
  EXPECT_EQ(cpx(500, 400), rgb(255, 0, 0));
  EXPECT_EQ(cpx(505, 405), rgb(128, 128, 128));
}

TEST_F(DrawingTest, WindowNumberAbove31EndsWithError48) {
  open_full();
  // Queued beforehand because the error box waits for its key inside the G_OPENW6 call.
  platform.push_on_read(testing::keys::kEnter);  // OK in the error box
  try {
    G_OPENW6(32, 0, 0, 10, 10, 0);
    FAIL() << "no error";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 48);
  }
}

// One action to run right after window 2 closes, and whether it makes the uncovered area turn
// white.
struct UncoverStep {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; they get the platform as
  // an argument.
  void (*after_close)(HeadlessPlatform&);
  bool clears;
};
void PrintTo(const UncoverStep& c, std::ostream* os) { *os << c.name; }

class UncoveredAreaTest : public DrawingTest, public ::testing::WithParamInterface<UncoverStep> {};

// Window 2 painted red over the black window 1, then closed: the red stays
// until the program next processes events, and then the area it uncovered
// turns white.
TEST_P(UncoveredAreaTest, TurnsWhiteOnlyWhenEventsAreProcessed) {
  open_full();
  G_COLOR(0);
  G_PBOX(0, 0, 640, 480);
  G_OPENW6(2, 0, 0, 450, 325, 0);
  G_COLOR(9);
  G_DEFFILL(0);
  // Larger than window 2's client of 448 by 323, so clipping leaves that client red all over and
  // window 1 beyond it black.
  G_PBOX(0, 0, 500, 400);
  G_CLOSEW(2);
  GetParam().after_close(platform);
  const Pixel uncovered = GetParam().clears ? kWhite : rgb(255, 0, 0);
  EXPECT_EQ(px(100, 100), uncovered);
  // The last client pixel of window 2, which spans 0 to 449 by 0 to 324 with its border.
  EXPECT_EQ(px(448, 323), uncovered);
  if (GetParam().clears) {
    EXPECT_EQ(px(449, 324), kWhite);  // window 2's border too
  }
  EXPECT_EQ(px(450, 325), kBlack);  // outside the old window: untouched
  EXPECT_EQ(px(0, 0), kBlack);      // window 1's border
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UncoveredAreaTest,
    ::testing::Values(UncoverStep{"pause", [](HeadlessPlatform&) { G_PAUSE(5); }, false},
                      UncoverStep{"tone", [](HeadlessPlatform&) { G_SOUND(500, 2); }, false},
                      UncoverStep{"drawing", [](HeadlessPlatform&) { G_LINE(600, 400, 610, 400); }, false},
                      UncoverStep{"key_poll", [](HeadlessPlatform&) { G_INKEYSTR(); }, true},
                      UncoverStep{"key_wait",
                                  [](HeadlessPlatform& p) {
                                    // The key must be waiting before G_KEYGET, which does not
                                    // return without one.
                                    p.push_now(testing::keys::kSpace);
                                    G_KEYGET();
                                  },
                                  true},
                      UncoverStep{"alert",
                                  [](HeadlessPlatform& p) {
                                    p.push_at(p.now() + 500000, testing::keys::kEnter);
                                    G_ALERT(0, "Weiter?", 1, "OK");
                                  },
                                  true},
                      // Printing marks window 1 up to date: nothing is left to clear.
                      UncoverStep{"printing_then_key_poll",
                                  [](HeadlessPlatform&) {
                                    G_PRCSTR0("");
                                    G_INKEYSTR();
                                  },
                                  false}),
    [](const ::testing::TestParamInfo<UncoverStep>& param_info) { return std::string(param_info.param.name); });

TEST_F(DrawingTest, RasterOperations) {
  struct Case {
    int mode;
    Pixel pen, dst, out;
  };
  // Each row can be checked by hand: mode 7 is exclusive or, FF00FF ^ 0F0F0F = F00FF0; mode 10 is
  // its inverse, 0FF00F, kept to 24 bits.
  const Case cases[] = {
      {1, 0x123456, 0xABCDEF, 0x000000},  {16, 0x123456, 0xABCDEF, 0xFFFFFF}, {13, 0x123456, 0xABCDEF, 0x123456},
      {11, 0x123456, 0xABCDEF, 0xABCDEF}, {7, 0xFF00FF, 0x0F0F0F, 0xF00FF0},  {6, 0x123456, 0x0000FF, 0xFFFF00},
      {9, 0xFF00FF, 0x0F0F0F, 0x0F000F},  {15, 0xFF0000, 0x0000FF, 0xFF00FF}, {4, 0x00FF00, 0x000000, 0xFF00FF},
      {10, 0xFF00FF, 0x0F0F0F, 0x0FF00F},
  };
  for (const Case& c : cases) EXPECT_EQ(apply_rop(c.mode, c.pen, c.dst), c.out) << c.mode;
}

TEST_F(DrawingTest, XorModeTouchesOutlinePixelsOnce) {
  open_full();
  G_GRAPHMODE(7);
  // The pen has to be white, since exclusive or with black would change nothing.
  G_COLOR(15);
  G_DEFFILL(42);
  G_PBOX(10, 10, 20, 20);
  // The corner belongs to two edges. Drawn once per edge it would flip twice and be white again.
  EXPECT_EQ(cpx(10, 10), kBlack);  // white ^ white
  EXPECT_EQ(cpx(15, 15), kWhite);  // hollow inside untouched
  G_PBOX(10, 10, 20, 20);
  EXPECT_EQ(cpx(10, 10), kWhite);
}

TEST_F(DrawingTest, TitleBarWindowHasSmallerClientAndShowsTitle) {
  open_full();
  G_TITLEW(3, "Handbuch");
  G_OPENW6(3, 20, 20, 600, 420, 10000);
  const Window* w = services().windows.current();
  EXPECT_EQ(w->outer, Rect::xywh(20, 20, 600, 420));
  // The title bar and borders together must take more than 18 rows from the outer height.
  EXPECT_LT(G_YRES(), 420 - 18);
  EXPECT_EQ(px(20 + 300, 25), rgb(0, 0, 128));
  EXPECT_TRUE(testing::matches_golden(screen(), "title_window"));
}

TEST_F(DrawingTest, LineSettingStartsSolidAndThinAndIsSharedByAllWindows) {
  open_full();
  G_BOX(10, 10, 30, 30);
  EXPECT_EQ(cpx(10, 20), kBlack);
  EXPECT_EQ(cpx(11, 20), kWhite) << "one pixel wide at first";
  G_LINEWIDT(0);
  G_BOX(40, 10, 60, 30);
  EXPECT_EQ(cpx(40, 20), kBlack);
  EXPECT_EQ(cpx(41, 20), kWhite) << "width 0 is one pixel too";

  G_LINEWIDT(3);
  G_OPENW6(2, 100, 100, 200, 200, 0);  // a window opened after the setting draws with it
  G_BOX(10, 10, 30, 30);
  // The extra width goes inwards from the left edge: a line centred on x 10 would cover 9 to 11
  // and fail at 12.
  for (int x = 10; x < 13; ++x) EXPECT_EQ(cpx(x, 20), kBlack) << x;
  EXPECT_EQ(cpx(13, 20), kWhite);
  G_LINEWIDT(2);
  G_CLOSEW(2);  // back in window 1, with the width set in window 2
  G_BOX(70, 10, 90, 30);
  for (int x = 70; x < 72; ++x) EXPECT_EQ(cpx(x, 20), kBlack) << x;
  EXPECT_EQ(cpx(72, 20), kWhite);
}

TEST_F(DrawingTest, MouseCounterHidesBelowZero) {
  // The call returns the new count, which starts at 0; the pointer shows again once the count is
  // back at 0.
  EXPECT_EQ(G_SHOWCURSOR(false), -1);
  EXPECT_FALSE(platform.cursor_visible());
  EXPECT_EQ(G_SHOWCURSOR(true), 0);
  EXPECT_TRUE(platform.cursor_visible());
}

}  // namespace
}  // namespace somnara
