// Text at pixel positions and printing at the cursor: cells, line breaks at
// the edge, new lines, the last-line rule and scrolling.
#include <gtest/gtest.h>

#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace somnara {
namespace {

class TextTest : public testing::HeadlessTest {
 protected:
  void SetUp() override { G_OPENW6(1, 0, 0, 640, 480, 0); }
  const Window& win() { return *services().windows.current(); }
  int cw() { return services().font.average_width(); }
  int ch() { return services().font.line_skip(); }
  Pixel cpx(int x, int y) { return px(win().client.x0 + x, win().client.y0 + y); }
  // True when any pixel of the client row band [y, y + h) is not white.
  bool row_has_ink(int row) {
    for (int y = row * ch(); y < (row + 1) * ch(); ++y)
      for (int x = 0; x < win().client.width(); ++x)
        if (cpx(x, y) != kWhite) return true;
    return false;
  }
};

TEST_F(TextTest, CellIsTheFontsAverageWidthAndLineDistance) {
  EXPECT_EQ(cw(), 8);
  EXPECT_GE(ch(), 14);
  EXPECT_LE(ch(), 16);
}

TEST_F(TextTest, TabsPlaceTheCursorByCells) {
  G_HTAB(3);
  G_VTAB(5);
  EXPECT_EQ(win().state.cursor_x, 3 * cw());
  EXPECT_EQ(win().state.cursor_y, 5 * ch());
  G_BCLOR(9);
  G_PRCSTR0("A");
  // The character cell is painted in the background colour from its top left.
  EXPECT_EQ(cpx(3 * cw(), 5 * ch()), rgb(255, 0, 0));
  EXPECT_EQ(cpx(3 * cw() - 1, 5 * ch()), kWhite);
  EXPECT_EQ(cpx(3 * cw(), 5 * ch() - 1), kWhite);
  EXPECT_EQ(win().state.cursor_x, 3 * cw() + services().font.text_width("A"));
}

TEST_F(TextTest, TextNeverShowsWhatWasUnderIt) {
  G_COLOR(0);
  G_PBOX(0, 0, 640, 480);
  G_COLOR(8);
  G_BCLOR(7);
  G_TEXT(30, 50, "Willkommen zu Somnara.");
  EXPECT_EQ(cpx(30, 50), rgb(192, 192, 192));
  int dark = 0;
  for (int y = 50; y < 50 + services().font.height(); ++y)
    for (int x = 30; x < 30 + services().font.text_width("Willkommen zu Somnara."); ++x) {
      EXPECT_NE(cpx(x, y), kBlack);
      dark += cpx(x, y) == rgb(128, 128, 128);
    }
  EXPECT_GT(dark, 50);
  EXPECT_EQ(win().state.cursor_x, 0);  // G_TEXT leaves the cursor alone
}

// The drawing mode combines lines, boxes and fills with the screen; text is
// always copied, its cells in the background colour and its ink in the
// foreground colour, whatever the mode.
TEST_F(TextTest, TextIgnoresTheDrawingMode) {
  const int modes[] = {1, 6, 7, 11, 16};
  for (int mode : modes) {
    SCOPED_TRACE(mode);
    G_GRAPHMODE(13);
    G_DEFFILL(0);
    G_COLOR(10);
    G_PBOX(0, 0, 640, 480);  // green under the text
    G_GRAPHMODE(static_cast<std::int16_t>(mode));
    G_COLOR(9);
    G_BCLOR(12);
    G_TEXT(20, 20, "MUSTER");
    G_HTAB(0);
    G_VTAB(5);
    G_PRCSTR0("MUSTER");
    const Pixel red = rgb(255, 0, 0), blue = rgb(0, 0, 255);
    EXPECT_TRUE(testing::shows_line(screen(), win().client.x0 + 20, win().client.y0 + 20, "MUSTER", red, blue));
    EXPECT_TRUE(testing::shows_line(screen(), win().client.x0, win().client.y0 + 5 * ch(), "MUSTER", red, blue));
  }
}

TEST_F(TextTest, TextOfTheProgramsLettersLooksRight) {
  G_COLOR(8);
  G_BCLOR(7);
  G_TEXT(10, 10, "\xC4\xD6\xDC \xE4\xF6\xFC\xDF geht\xB4s  <<<  TASTE >>>  1.-DM !!!");
  G_COLOR(9);
  G_TEXT(10, 30, "NEU    NEU    NEU    NEU    NEU    NEU    NEU     NEU     NEU");
  G_COLOR(0);
  G_BCLOR(15);
  G_HTAB(0);
  G_VTAB(4);
  G_PRCSTRCR0("Sehen Sie fest auf das Muster!");
  EXPECT_TRUE(testing::matches_golden(screen(), "text_sample"));
}

TEST_F(TextTest, LongStringBreaksAtTheCharacterAndGoesOnAtColumnZero) {
  G_OPENW6(2, 0, 0, 100, 100, 0);  // client 98 wide
  const std::string text = "ABCDEFGHIJKLMNOP";
  G_PRCSTR0(text);
  // Find how many letters fit the first line.
  int used = 0;
  std::size_t fit = 0;
  while (fit < text.size() && used + services().font.text_width(text.substr(fit, 1)) <= 98)
    used += services().font.text_width(text.substr(fit++, 1));
  ASSERT_LT(fit, text.size());
  EXPECT_EQ(win().state.cursor_y, ch());
  EXPECT_EQ(win().state.cursor_x, services().font.text_width(text.substr(fit)));
}

TEST_F(TextTest, RunBeforeALineBreakIsCutNotWrapped) {
  G_OPENW6(2, 0, 0, 100, 100, 0);
  G_PRCSTR0("ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n");
  EXPECT_EQ(win().state.cursor_y, ch());
  EXPECT_EQ(win().state.cursor_x, 0);
}

TEST_F(TextTest, ThirtyLinesInTwentyFourRowsScrollAfterTheTwentyThird) {
  // Client height of exactly 24 rows.
  G_OPENW6(2, 0, 0, 300, static_cast<std::int16_t>(24 * ch() + 2), 0);
  ASSERT_EQ(G_YRES() / ch(), 24);
  int scrolled_at = -1;
  for (int i = 1; i <= 30; ++i) {
    G_PRCSTRCR0("Zeile " + std::to_string(i));
    if (scrolled_at < 0 && win().state.cursor_y == 22 * ch() && i == 23) scrolled_at = i;
  }
  EXPECT_EQ(scrolled_at, 23);
  EXPECT_EQ(win().state.cursor_y, 22 * ch());
  EXPECT_EQ(win().state.cursor_x, 0);
  for (int row = 0; row < 22; ++row) EXPECT_TRUE(row_has_ink(row)) << row;
  EXPECT_FALSE(row_has_ink(22));
  EXPECT_FALSE(row_has_ink(23));
  // Row 0 shows line 9: compare it with line 9 printed alone in a fresh window.
  Framebuffer shown = screen();
  G_OPENW6(3, 320, 0, 300, static_cast<std::int16_t>(24 * ch() + 2), 0);
  G_PRCSTRCR0("Zeile 9");
  for (int y = 0; y < ch(); ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(shown.at(1 + x, 1 + y), px(321 + x, 1 + y)) << x << "," << y;
}

TEST_F(TextTest, NewLineOnTheLastRowScrollsTwice) {
  G_OPENW6(2, 0, 0, 300, static_cast<std::int16_t>(10 * ch() + 2), 0);
  G_VTAB(0);
  G_PRCSTR0("oben");
  G_VTAB(9);
  G_PRCR0();
  EXPECT_EQ(win().state.cursor_y, 8 * ch());
  EXPECT_FALSE(row_has_ink(0));  // two lines up: "oben" is gone
}

TEST_F(TextTest, ScrollBandIsWhiteNotTheBackground) {
  G_OPENW6(2, 0, 0, 300, static_cast<std::int16_t>(5 * ch() + 2), 0);
  G_BCLOR(9);
  for (int i = 0; i < 6; ++i) G_PRCSTRCR0("xxxxxxxxxx");
  EXPECT_EQ(cpx(0, 4 * ch()), kWhite);
  EXPECT_EQ(cpx(0, 3 * ch()), kWhite);  // the row after the cursor is empty
  EXPECT_EQ(cpx(0, 2 * ch()), rgb(255, 0, 0));
}

TEST_F(TextTest, CarriageReturnAndLineFeedAlone) {
  G_PRCSTR0("ab\rcd");
  EXPECT_EQ(win().state.cursor_y, ch());
  G_PRCSTR0("\n");
  EXPECT_EQ(win().state.cursor_y, ch());
  EXPECT_EQ(win().state.cursor_x, 0);
}

TEST_F(TextTest, PrintingWithoutWindowOpensOne) {
  G_CLOSEW(1);
  ASSERT_EQ(services().windows.current(), nullptr);
  G_PRCSTR0("x");
  EXPECT_NE(services().windows.current(), nullptr);
}

}  // namespace
}  // namespace somnara
