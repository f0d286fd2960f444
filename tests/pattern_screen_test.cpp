// The pattern screen: text, the tunnel of rings in and out, the level's tone
// or flash, and its one key poll.
#include <gtest/gtest.h>

#include "induction/pattern_screen.h"
#include "main/globals.h"
#include "main/screen_elements.h"
#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "support/phase_fixture.h"

namespace somnara {
namespace {

using testing::PhaseTest;
using testing::ScreenWatch;

constexpr Micros kFrame = 50000 / 3;
constexpr Micros kTick = 55000;
const Pixel kCyan = kStandardColours[14];

class PatternScreenTest : public PhaseTest {
 protected:
  // Every screen of the program starts on a black window.
  void SetUp() override {
    start();
    P_BLACK();
    settle();
  }
  // Shows what the screen left pending.
  void settle() { G_PAUSE(2); }
};

TEST_F(PatternScreenTest, FullTunnelWithTextMatchesGolden) {
  // The moment the innermost ring is drawn, before the first one goes black.
  Framebuffer full;
  platform.set_on_present([&](Micros, const Framebuffer& fb) {
    if (full.width == 0 && fb.at(168, 241) == kCyan && fb.at(12, 241) == kCyan) full = fb;
  });
  D_SOMNARA = 1;
  P_MUSTER(14, "AUGEN OFFEN LASSEN ", "AUF DAS MUSTER  SEHEN !!!");
  settle();
  ASSERT_EQ(full.width, 640) << "no frame showed the whole tunnel";
  // Forty rings, 4 pixels apart, from client x 11 to 167 on the middle row;
  // nothing between them.
  for (int x = 11; x <= 167; ++x) {
    const bool ring = (x - 11) % 4 == 0;
    EXPECT_EQ(full.at(x + 1, 241) == kCyan, ring) << "client x " << x;
  }
  EXPECT_NE(full.at(172, 241), kCyan) << "a 41st ring";
  EXPECT_TRUE(testing::matches_golden(full, "pattern_screen_full_tunnel"));
  // And at the end every pixel is black again.
  for (int y = 1; y < 479; y += 7)
    for (int x = 1; x < 639; x += 7) ASSERT_EQ(screen().at(x, y), kBlack);
}

struct TunnelCase {
  int width, height;
  int rings;  // per loop
  Micros pause_per_ring;
};
void PrintTo(const TunnelCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class TunnelSizeTest : public PhaseTest, public ::testing::WithParamInterface<TunnelCase> {
 protected:
  TunnelSizeTest() : PhaseTest(GetParam().width, GetParam().height) {}
};

TEST_P(TunnelSizeTest, RingsAndPausesFollowTheLayoutUnits) {
  const TunnelCase c = GetParam();
  start();
  P_BLACK();
  G_PAUSE(1);
  D_SOMNARA = 1;
  const auto frames_before = platform.frames().size();
  const Micros t0 = platform.now();
  P_MUSTER(14, "SEHEN SIE FEST ", "AUF DAS MUSTER !!!");
  const Micros elapsed = platform.now() - t0;
  G_PAUSE(2);
  // Two text lines, every ring in and out, the black window twice.
  EXPECT_EQ(platform.frames().size() - frames_before, static_cast<std::size_t>(2 + 2 * c.rings + 2));
  const Micros pauses = 2 * c.rings * c.pause_per_ring;
  EXPECT_GE(elapsed, pauses);
  const Micros drawing = c.pause_per_ring == 0 ? (2 * c.rings + 4) * kFrame : 4 * kFrame;
  EXPECT_LE(elapsed, pauses + drawing);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, TunnelSizeTest,
                         ::testing::Values(TunnelCase{640, 480, 40, 0}, TunnelCase{512, 384, 32, kTick},
                                           TunnelCase{400, 300, 25, 2 * kTick}),
                         [](const ::testing::TestParamInfo<TunnelCase>& param_info) {
                           return "width" + std::to_string(param_info.param.width);
                         });

TEST_F(PatternScreenTest, LevelDecidesToneAndFlash) {
  struct Case {
    double level;
    bool tone;
    bool flash;
  };
  const Case cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    platform.set_on_present(nullptr);
    ScreenWatch watch(platform);
    platform.clear_tones();
    D_SOMNARA = c.level;
    const Micros t0 = platform.now();
    P_MUSTER(14, "SEHEN SIE FEST ", "AUF DAS MUSTER !!!");
    settle();
    ASSERT_EQ(watch.screen_starts.size(), 1u);
    ASSERT_EQ(platform.tones().size(), c.tone ? 1u : 0u);
    if (c.tone) {
      EXPECT_EQ(platform.tones()[0].frequency, 8000);
      const Micros length = platform.tones()[0].end - platform.tones()[0].start;
      EXPECT_GT(length, kTick);
      EXPECT_LE(length, 2 * kTick);
      // After the rings: most of the screen's time lies before it.
      EXPECT_GT(platform.tones()[0].start - t0, 80 * kFrame);
    }
    ASSERT_EQ(watch.flashes.size(), c.flash ? 1u : 0u);
    if (c.flash) {
      EXPECT_EQ(watch.flashes[0].frames, 1);
      EXPECT_GE(watch.flashes[0].time, platform.tones()[0].end);
    }
  }
}

TEST_F(PatternScreenTest, FlashFrameMatchesGolden) {
  Framebuffer flash;
  Framebuffer after;
  platform.set_on_present([&](Micros, const Framebuffer& fb) {
    if (flash.width != 0 && after.width == 0) after = fb;
    if (flash.width == 0 && fb.at(320, 240) == kWhite) flash = fb;
  });
  D_SOMNARA = 3;
  P_MUSTER(14, "SEHEN SIE FEST ", "AUF DAS MUSTER !!!");
  settle();
  ASSERT_EQ(flash.width, 640);
  EXPECT_TRUE(testing::matches_golden(flash, "pattern_screen_flash"));
  ASSERT_EQ(after.width, 640);
  EXPECT_EQ(after.at(320, 240), kBlack);
}

// Keys are handed over one per keyboard read: a read that finds the key
// buffer empty moves one waiting key into it, the next read returns it.
TEST_F(PatternScreenTest, KeysPressedDuringTheScreen) {
  struct Case {
    const char* name;
    int keys_during_rings;
    bool key_buffered_before;  // a read before the screen took a key in
    double abort_after;
    std::vector<std::string> reads_after;  // what the next reads return
  };
  const Case cases[] = {
      {"no key", 0, false, 0, {"", ""}},
      {"one key: the screen's poll takes it in", 1, false, 0, {"a", ""}},
      {"two keys: the other waits for a later read", 2, false, 0, {"a", "", "b", ""}},
      {"a key already taken in aborts", 0, true, 1, {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D_ABBRUCH = 0;
    D_SOMNARA = 1;
    if (c.key_buffered_before) {
      platform.push_now(testing::keys::letter('z'));
      ASSERT_EQ(G_INKEYSTR(), "");
    }
    const Micros t0 = platform.now();
    for (int k = 0; k < c.keys_during_rings; ++k)
      platform.push_at(t0 + (10 + k) * kFrame, testing::keys::letter(static_cast<char>('a' + k)));
    const auto frames_before = platform.frames().size();
    P_MUSTER(14, "SEHEN SIE FEST ", "AUF DAS MUSTER !!!");
    settle();
    EXPECT_EQ(platform.frames().size() - frames_before, 84u) << "the screen ran to its end";
    EXPECT_EQ(D_ABBRUCH, c.abort_after);
    for (const std::string& want : c.reads_after) EXPECT_EQ(G_INKEYSTR(), want);
  }
}

}  // namespace
}  // namespace somnara
