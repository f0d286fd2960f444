// The panels of the page frame, pixel for pixel: bevel bands, outlines,
// the frame line inside the bevel, and the colours left behind.
#include <gtest/gtest.h>

#include "main/globals.h"
#include "main/page_frame.h"
#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"

namespace somnara {
namespace {

constexpr Pixel kOutline = kStandardColours[4];  // the caller's colour: dark blue
constexpr Pixel kFrameBlue = kStandardColours[12];
constexpr Pixel kYellow = kStandardColours[11];

class PageFrameTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    reset_globals();
    G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  }
  void open_page(int width) { G_OPENW6(2, 0, 0, static_cast<std::int16_t>(width), 325, 0); }
  // Client pixel of the current window.
  Pixel cpx(int x, int y) {
    const Window* w = services().windows.current();
    return px(w->client.x0 + x, w->client.y0 + y);
  }
  const DrawState& state() { return services().windows.current()->state; }
  int count_in(Pixel colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += cpx(x, y) == colour;
    return n;
  }
};

TEST_F(PageFrameTest, RaisedPanelIsWhiteOnTopAndLeftAndGreyOnRightAndBottom) {
  open_page(450);
  G_COLOR(4);
  P_BUTTON(0, 0, 0, 448, 323, 2, 38, 7, 12, 11, 70, 12, "");
  // Outer box outlined in the caller's colour; only its top and left edges
  // lie inside the 448 x 323 client area.
  for (int x = 0; x <= 447; x += 37) EXPECT_EQ(cpx(x, 0), kOutline) << x;
  for (int y = 0; y <= 322; y += 23) EXPECT_EQ(cpx(0, y), kOutline) << y;
  // The two top rows and left columns of the band are white up to one short
  // of the line's end point; the band's right column and bottom row grey.
  for (int x = 1; x <= 446; ++x) EXPECT_EQ(cpx(x, 1), kWhite) << x;
  for (int x = 2; x <= 445; ++x) EXPECT_EQ(cpx(x, 2), kWhite) << x;
  for (int y = 1; y <= 321; ++y) EXPECT_EQ(cpx(1, y), kWhite) << y;
  for (int y = 2; y <= 320; ++y) EXPECT_EQ(cpx(2, y), kWhite) << y;
  for (int y = 1; y <= 322; ++y) EXPECT_EQ(cpx(447, y), kGrey) << y;
  for (int x = 1; x <= 447; ++x) EXPECT_EQ(cpx(x, 322), kGrey) << x;
  // The face box keeps the caller's outline where no white line covers it.
  EXPECT_EQ(cpx(446, 2), kOutline);
  for (int y = 3; y <= 321; y += 17) EXPECT_EQ(cpx(446, y), kOutline) << y;
  for (int x = 3; x <= 446; x += 29) EXPECT_EQ(cpx(x, 321), kOutline) << x;
  EXPECT_EQ(cpx(2, 321), kOutline);
  // The frame line 5 pixels inside, in the frame colour; light grey face
  // between it and the bevel and inside it.
  for (int x = 5; x <= 443; ++x) {
    EXPECT_EQ(cpx(x, 5), kFrameBlue) << x;
    EXPECT_EQ(cpx(x, 318), kFrameBlue) << x;
  }
  for (int y = 5; y <= 318; ++y) {
    EXPECT_EQ(cpx(5, y), kFrameBlue) << y;
    EXPECT_EQ(cpx(443, y), kFrameBlue) << y;
  }
  EXPECT_EQ(cpx(3, 3), kLightGrey);
  EXPECT_EQ(cpx(4, 200), kLightGrey);
  EXPECT_EQ(cpx(444, 317), kLightGrey);
  EXPECT_EQ(count_in(kLightGrey, 6, 6, 442, 317), 437 * 312);
  // An empty text draws nothing; fill 0 and colour 0 stay current, with the
  // text background of the panel.
  EXPECT_EQ(state().fill, 0);
  EXPECT_EQ(state().fg, 0);
  EXPECT_EQ(state().bg, 7);
}

TEST_F(PageFrameTest, SunkenPanelIsWhiteOnRightAndBottom) {
  open_page(450);
  G_COLOR(0);
  P_BUTTON(1, 10, 35, 438, 288, 2, 38, 7, 12, 11, 160, 296, "");
  // Outer box in black all round.
  for (int x = 10; x <= 438; ++x) {
    EXPECT_EQ(cpx(x, 35), kBlack) << x;
    EXPECT_EQ(cpx(x, 288), kBlack) << x;
  }
  // White: the right columns x = 437, 436 and bottom rows y = 287, 286,
  // each line one short of its end point.
  for (int y = 36; y <= 286; ++y) EXPECT_EQ(cpx(437, y), kWhite) << y;
  for (int y = 37; y <= 285; ++y) EXPECT_EQ(cpx(436, y), kWhite) << y;
  for (int x = 11; x <= 436; ++x) EXPECT_EQ(cpx(x, 287), kWhite) << x;
  for (int x = 12; x <= 435; ++x) EXPECT_EQ(cpx(x, 286), kWhite) << x;
  EXPECT_EQ(cpx(437, 287), kGrey);
  EXPECT_EQ(cpx(436, 286), kBlack);  // the face box's corner
  // Grey: the band's top row and left column.
  for (int x = 11; x <= 436; ++x) EXPECT_EQ(cpx(x, 36), kGrey) << x;
  for (int y = 36; y <= 286; ++y) EXPECT_EQ(cpx(11, y), kGrey) << y;
  // The face box outlined in black on top and left.
  for (int x = 12; x <= 436; x += 19) EXPECT_EQ(cpx(x, 37), kBlack) << x;
  for (int y = 37; y <= 286; y += 13) EXPECT_EQ(cpx(12, y), kBlack) << y;
  // The frame line of the inner panel of the welcome frame.
  EXPECT_EQ(cpx(15, 40), kFrameBlue);
  EXPECT_EQ(cpx(433, 40), kFrameBlue);
  EXPECT_EQ(cpx(15, 283), kFrameBlue);
  EXPECT_EQ(cpx(433, 283), kFrameBlue);
  EXPECT_EQ(count_in(kFrameBlue, 10, 35, 438, 288), 2 * (433 - 15 + 1) + 2 * (283 - 40 - 1));
  EXPECT_EQ(cpx(14, 39), kLightGrey);
  EXPECT_EQ(cpx(16, 41), kLightGrey);
}

TEST_F(PageFrameTest, OtherStylesDrawNothingAndChangeNoColour) {
  open_page(450);
  G_COLOR(4);
  G_BCLOR(9);
  G_DEFFILL(38);
  const Framebuffer before = screen();
  for (double style : {2.0, -1.0, 0.5}) {
    P_BUTTON(style, 0, 0, 448, 323, 2, 38, 7, 12, 11, 70, 12, "Text");
    EXPECT_EQ(screen().pixels, before.pixels) << style;
    EXPECT_EQ(state().fg, 4);
    EXPECT_EQ(state().bg, 9);
    EXPECT_EQ(state().fill, 38);
  }
}

struct FrameCase {
  double fenster;
  int width;        // of the page window
  int outer_right;  // of the outer panel
  int title_x, prompt_x;
};

TEST_F(PageFrameTest, FrameOfWelcomeAndClosingPages) {
  const FrameCase cases[] = {{1, 450, 448, 70, 160}, {2, 500, 498, 82, 185}};
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.fenster);
    open_page(c.width);
    D_FENSTER = c.fenster;
    X_VERSION = "SOMNARA";
    G_COLOR(0);
    P_BEGINN_FENSTER();
    const int inner_right = c.outer_right - 10;
    // Outer frame line 5 inside the outer panel, inner one 5 inside the
    // inner panel.
    EXPECT_EQ(cpx(5, 5), kFrameBlue);
    EXPECT_EQ(cpx(c.outer_right - 5, 318), kFrameBlue);
    EXPECT_EQ(cpx(15, 40), kFrameBlue);
    EXPECT_EQ(cpx(inner_right - 5, 283), kFrameBlue);
    EXPECT_EQ(cpx(inner_right - 1, 100), kWhite);  // sunken: white on its right
    EXPECT_EQ(cpx(11, 100), kGrey);
    // The title line in the strip above the inner panel and the prompt
    // below it, yellow on light grey, starting at their x.
    EXPECT_GT(count_in(kYellow, c.title_x, 12, c.title_x + 80, 30), 20);
    EXPECT_EQ(count_in(kYellow, 0, 0, c.title_x - 1, 34), 0);
    EXPECT_GT(count_in(kYellow, c.prompt_x, 296, c.prompt_x + 100, 316), 20);
    EXPECT_EQ(count_in(kYellow, 0, 289, c.prompt_x - 1, 316), 0);
    // Body text colours for the page.
    EXPECT_EQ(state().fg, 8);
    EXPECT_EQ(state().bg, 7);
    EXPECT_EQ(state().fill, 0);
    G_CLOSEW(2);
  }
}

TEST_F(PageFrameTest, UnknownFrameDrawsNothingButSetsTheBodyColours) {
  open_page(450);
  G_COLOR(4);
  G_BCLOR(9);
  const Framebuffer before = screen();
  D_FENSTER = 3;
  P_BEGINN_FENSTER();
  EXPECT_EQ(screen().pixels, before.pixels);
  EXPECT_EQ(state().fg, 8);
  EXPECT_EQ(state().bg, 7);
}

}  // namespace
}  // namespace somnara
