// The typed heading: one click, one tick and one letter at a time, a lower
// tone at the end, always at column 3 of row 3.
#include <gtest/gtest.h>

#include "closing/typed_heading.h"
#include "main/globals.h"
#include "main/page_frame.h"
#include "services/somnara_services.h"
#include "support/phase_fixture.h"

namespace somnara {
namespace {

constexpr Micros kTick = 54925;  // a tick of the 18.2 Hz system clock, rounded down
constexpr Micros kFrame = 50000 / 3 + 1;

class TypedHeadingTest : public testing::PhaseTest {
 protected:
  void SetUp() override {
    start({.voice = 2});
    D_FENSTER = 2;
    G_OPENW6(2, 0, 0, 500, 325, 0);
    P_BEGINN_FENSTER();
    G_PAUSE(1);
    platform.clear_tones();
  }
  Window& page() { return *services().windows.find(2); }
  int cell_w() { return services().font.average_width(); }
  int cell_h() { return services().font.line_skip(); }
  // The heading row, in screen pixels.
  Rect heading_band() {
    const Rect& c = page().client;
    return Rect::xywh(c.x0, c.y0 + 3 * cell_h(), c.width(), services().font.height());
  }
  std::vector<Pixel> pixels(const Rect& r) {
    std::vector<Pixel> out;
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) out.push_back(screen().at(x, y));
    return out;
  }
};

TEST_F(TypedHeadingTest, ClickAndTickBeforeEveryLetter) {
  for (const std::string text : {"", "A", "Test  it"}) {
    SCOPED_TRACE("\"" + text + "\"");
    platform.clear_tones();
    std::vector<Micros> frames;
    platform.set_on_present([&](Micros t, const Framebuffer&) { frames.push_back(t); });
    P_INFOTEXT(text);
    G_PAUSE(1);
    platform.set_on_present(nullptr);
    EXPECT_EQ(D_LANG, static_cast<double>(text.size()));
    if (text.empty()) {
      EXPECT_TRUE(platform.tones().empty());
      EXPECT_TRUE(frames.empty());
      EXPECT_EQ(page().state.fg, 9);
      EXPECT_EQ(page().state.bg, 7);
      EXPECT_EQ(page().state.cursor_x, 3 * cell_w());
      EXPECT_EQ(page().state.cursor_y, 3 * cell_h());
      continue;
    }
    const std::size_t n = text.size();
    ASSERT_EQ(platform.tones().size(), n + 1);
    ASSERT_EQ(frames.size(), n) << "one letter at a time, blanks too";
    for (std::size_t i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      const auto& click = platform.tones()[i];
      EXPECT_EQ(click.frequency, 2000);
      EXPECT_LE(click.end - click.start, kTick + 1) << "a click lasts to the next clock tick";
      const Micros next = platform.tones()[i + 1].start;
      // The letter is typed after its click and a tick's pause and shows at
      // the next frame.
      EXPECT_GE(frames[i], click.end + 55000);
      EXPECT_LE(frames[i], click.end + 55000 + kFrame);
      EXPECT_GT(next - click.start, 55000);
      EXPECT_LE(next - click.start, 55000 + kTick + 1);
    }
    const auto& end_tone = platform.tones().back();
    EXPECT_EQ(end_tone.frequency, 500);
    EXPECT_GT(end_tone.end - end_tone.start, 2 * kTick);
    EXPECT_LE(end_tone.end - end_tone.start, 3 * kTick + 2);
    EXPECT_EQ(page().state.fg, 8);
    EXPECT_EQ(page().state.bg, 7);
  }
}

TEST_F(TypedHeadingTest, ShorterHeadingCoversOnlyTheStartOfALongerOne) {
  const std::string longer = " Bestellungen der Cassetten";
  const std::string shorter = "Wq";
  P_INFOTEXT(longer);
  P_INFOTEXT(shorter);
  G_PAUSE(1);
  const std::vector<Pixel> typed = pixels(heading_band());

  // The same two texts drawn whole, one over the other, on a clean row.
  G_COLOR(7);
  G_DEFFILL(0);
  const Rect& c = page().client;
  const Rect band = heading_band();
  const int x = 3 * cell_w();
  G_PBOX(static_cast<std::int16_t>(x), static_cast<std::int16_t>(band.y0 - c.y0),
         static_cast<std::int16_t>(x + services().font.text_width(longer) - 1),
         static_cast<std::int16_t>(band.y1 - c.y0 - 1));
  G_COLOR(9);
  G_BCLOR(7);
  G_TEXT(static_cast<std::int16_t>(3 * cell_w()), static_cast<std::int16_t>(3 * cell_h()), longer);
  G_TEXT(static_cast<std::int16_t>(3 * cell_w()), static_cast<std::int16_t>(3 * cell_h()), shorter);
  G_PAUSE(1);
  EXPECT_EQ(typed, pixels(heading_band()));
  EXPECT_EQ(D_LANG, 2);
}

}  // namespace
}  // namespace somnara
