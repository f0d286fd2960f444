// Text at pixel positions and printing at the cursor: cells, line breaks at
// the edge, new lines, the last-line rule and scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "services/text/glyph_font.h"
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
  // The width is an average: no narrower than an i, no wider than an m.
  const GlyphFont& font = services().font;
  EXPECT_GE(cw(), font.text_width("i"));
  EXPECT_LE(cw(), font.text_width("m"));
  // Lines never overlap, and the closing pages' rows 0 to 16 fit a client
  // area 323 pixels high without scrolling only with cells of at most 17.
  EXPECT_GE(ch(), font.height());
  EXPECT_LE(ch(), 17);
}

// Marks that have to be told apart on screen: every character of a run
// stands alone, with a blank column before the next, and is big enough to
// read (the manual ends with "***  Ende des Handbuchs  ***"; the donation
// line of the welcome pages has runs of dashes).
TEST_F(TextTest, RunsOfMarksStayApartAndReadable) {
  struct Case {
    const char* text;
    int marks;
    int min_width, min_height;  // of each mark's ink
  };
  const Case cases[] = {
      {"-----", 5, 3, 1},
      {"***", 3, 5, 5},
      {"!!!!", 4, 2, 8},
  };
  G_COLOR(0);
  G_BCLOR(15);
  int y = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    G_TEXT(10, static_cast<std::int16_t>(y), c.text);
    // The ink's columns, taken apart into runs of inked columns.
    struct Span {
      int x0, x1, top, bottom;
    };
    std::vector<Span> marks;
    for (int x = 0; x < 10 + services().font.text_width(c.text) + 2; ++x) {
      int top = -1, bottom = -1;
      for (int dy = 0; dy < ch(); ++dy) {
        if (cpx(x, y + dy) != kBlack) continue;
        if (top < 0) top = dy;
        bottom = dy;
      }
      if (top < 0) continue;
      if (!marks.empty() && marks.back().x1 == x) {
        Span& m = marks.back();
        m = {m.x0, x + 1, std::min(m.top, top), std::max(m.bottom, bottom)};
      } else {
        marks.push_back({x, x + 1, top, bottom});
      }
    }
    ASSERT_EQ(static_cast<int>(marks.size()), c.marks);
    for (const Span& m : marks) {
      EXPECT_GE(m.x1 - m.x0, c.min_width);
      EXPECT_GE(m.bottom - m.top + 1, c.min_height);
    }
    y += 2 * ch();
  }
}

// The star reads as a star: as high as wide, mirrored both ways, with a
// full bar across and down its middle and ink at its four corners.
TEST_F(TextTest, StarIsSymmetricWithBarsThroughItsMiddle) {
  const Glyph& star = services().font.glyph('*');
  int x0 = star.width, x1 = -1, y0 = services().font.height(), y1 = -1;
  auto ink = [&](int x, int y) { return star.mask[static_cast<std::size_t>(y * star.width + x)] != 0; };
  for (int y = 0; y < services().font.height(); ++y)
    for (int x = 0; x < star.width; ++x)
      if (ink(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  ASSERT_GE(w, 5);
  ASSERT_EQ(w, h);
  ASSERT_EQ(w % 2, 1) << "a star needs a middle column";
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) {
      EXPECT_EQ(ink(x0 + dx, y0 + dy), ink(x1 - dx, y0 + dy)) << dx << "," << dy;
      EXPECT_EQ(ink(x0 + dx, y0 + dy), ink(x0 + dx, y1 - dy)) << dx << "," << dy;
    }
  for (int d = 0; d < w; ++d) {
    EXPECT_TRUE(ink(x0 + d, y0 + h / 2)) << "middle row, column " << d;
    EXPECT_TRUE(ink(x0 + w / 2, y0 + d)) << "middle column, row " << d;
  }
  EXPECT_TRUE(ink(x0, y0) && ink(x1, y0) && ink(x0, y1) && ink(x1, y1));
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
