// The waking dialog: alarm, three instructions framed by samples, the closing
// question, and the repeat.
#include <gtest/gtest.h>

#include "closing/waking.h"
#include "main/globals.h"
#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "support/alert_texts.h"
#include "support/headless_fixture.h"
#include "support/phase_fixture.h"

namespace somnara {
namespace {

using namespace testing;  // PhaseTest and the expected alerts
namespace keys = testing::keys;

constexpr Micros kTick = 54925;  // a tick of the 18.2 Hz system clock, rounded down
constexpr Micros kPauseTick = 55000;
constexpr Micros kFrame = 50000 / 3;

class WakingTest : public PhaseTest {
 protected:
  // Answers the four boxes of one cycle: three "FERTIG" boxes, then the
  // closing question.
  void answer_cycle(const Event& instructions, std::vector<Event> question) {
    for (int i = 0; i < 3; ++i) platform.answer(ReadPoint::Alert, {instructions});
    platform.answer(ReadPoint::Alert, std::move(question));
  }
  void run() {
    platform.set_on_read([this](ReadPoint p, int) {
      if (p == ReadPoint::Alert) alert_times.push_back(platform.now());
    });
    P_WECKEN();
  }
  std::vector<Micros> alert_times;
};

const std::vector<Event> kAllesOk = {keys::kTab, keys::kEnter};

void expect_alarm(const std::vector<HeadlessPlatform::ToneRecord>& tones, std::size_t from) {
  ASSERT_GE(tones.size(), from + 20);
  for (std::size_t i = from; i < from + 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tones[i].frequency, (i - from) % 2 == 0 ? 5000 : 3000);
    const Micros length = tones[i].end - tones[i].start;
    EXPECT_GT(length, 2 * kTick);
    EXPECT_LE(length, 3 * kTick + 2);
    if (i > from) {
      EXPECT_EQ(tones[i].start, tones[i - 1].end) << "no gap";
    }
  }
}

TEST_F(WakingTest, OneCycleWithVoice) {
  start();
  answer_cycle(keys::kEnter, kAllesOk);
  run();
  EXPECT_EQ(D_D, 2);
  ASSERT_EQ(alert_times.size(), 4u);
  EXPECT_TRUE(shows_alerts(platform.alerts(),
                           {{&kWakingHead, 1}, {&kWakingBody, 1}, {&kWakingAwake, 1}, {&kWakingQuestion, 2}}));
  ASSERT_EQ(platform.tones().size(), 20u);
  expect_alarm(platform.tones(), 0);
  const std::vector<std::string> expected = {
      "SAM\\augauf.WAV",  "SAM\\kopf.WAV",    "SAM\\kopf.WAV",    "SAM\\kopf.WAV",   "SAM\\augauf.WAV",
      "SAM\\koerper.WAV", "SAM\\koerper.WAV", "SAM\\koerper.WAV", "SAM\\augauf.WAV", "SAM\\wach.WAV",
      "SAM\\wach.WAV",    "SAM\\wach.WAV",    "SAM\\augauf.WAV"};
  ASSERT_EQ(sample_names(), expected);
  // Each is heard to its end before anything goes on; the first after the
  // alarm and its pause; an "augauf" right before each box.
  EXPECT_GE(platform.samples()[0].start, platform.tones().back().end + 36 * kPauseTick);
  for (std::size_t i = 1; i < platform.samples().size(); ++i)
    EXPECT_GE(platform.samples()[i].start, platform.samples()[i - 1].end);
  const std::size_t augauf[] = {0, 4, 8, 12};
  for (std::size_t box = 0; box < 4; ++box) {
    const auto& s = platform.samples()[augauf[box]];
    EXPECT_GE(alert_times[box], s.end);
    EXPECT_LE(alert_times[box], s.end + 2 * kFrame);
  }
  // Black with the logo at the end.
  EXPECT_EQ(screen().at(10, 10), kBlack);
}

TEST_F(WakingTest, EscapeClosesEveryBoxAndEndsTheWaking) {
  start({.voice = 2});
  answer_cycle(keys::kEscape, {keys::kEscape});
  run();
  EXPECT_EQ(alert_times.size(), 4u);
  EXPECT_EQ(D_D, 2);
  EXPECT_EQ(platform.tones().size(), 20u);
}

// Voice output off: only the pauses keep the cycle's pace.
TEST_F(WakingTest, SilentCycleTiming) {
  start({.voice = 2});
  answer_cycle(keys::kEnter, kAllesOk);
  run();
  ASSERT_EQ(alert_times.size(), 4u);
  EXPECT_TRUE(platform.samples().empty());
  const Micros alarm_end = platform.tones().back().end;
  // Box answers come at once, so each box closes when it opens.
  const Micros gaps[] = {alert_times[0] - alarm_end, alert_times[1] - alert_times[0], alert_times[2] - alert_times[1],
                         alert_times[3] - alert_times[2]};
  const Micros expected[] = {36 * kPauseTick, 3 * 18 * kPauseTick, (2 + 3 * 18) * kPauseTick, 3 * 18 * kPauseTick};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(gaps[i], expected[i]);
    EXPECT_LE(gaps[i], expected[i] + 4 * kFrame);  // blanking the screen between
  }
}

TEST_F(WakingTest, OnceMoreRepeatsTheCycleWithItsAlarmButNotTheDrawingMode) {
  start({.voice = 2});
  // Enter takes the default, "NOCHMAL".
  answer_cycle(keys::kEnter, {keys::kEnter});
  answer_cycle(keys::kEnter, kAllesOk);
  // A mode that paints white: the first cycle sets copy mode again, the
  // second does not, so its black fills come out white.
  G_GRAPHMODE(16);
  std::vector<Pixel> corner_at_box;
  platform.set_on_read([&](ReadPoint p, int n) {
    if (p != ReadPoint::Alert) return;
    corner_at_box.push_back(screen().at(5, 5));
    if (n == 4) G_GRAPHMODE(16);
  });
  P_WECKEN();
  EXPECT_EQ(D_D, 2);
  ASSERT_EQ(corner_at_box.size(), 8u);
  EXPECT_EQ(corner_at_box[0], kBlack);
  EXPECT_EQ(corner_at_box[4], kWhite);
  ASSERT_EQ(platform.tones().size(), 40u);
  expect_alarm(platform.tones(), 0);
  expect_alarm(platform.tones(), 20);
}

TEST_F(WakingTest, FirstInstructionMatchesGolden) {
  start({.voice = 2});
  answer_cycle(keys::kEnter, kAllesOk);
  Framebuffer first_box;
  platform.set_on_read([&](ReadPoint p, int n) {
    if (p == ReadPoint::Alert && n == 1) first_box = screen();
  });
  P_WECKEN();
  ASSERT_EQ(first_box.width, 640);
  EXPECT_TRUE(testing::matches_golden(first_box, "waking_first_instruction"));
}

}  // namespace
}  // namespace somnara
