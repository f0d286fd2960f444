// The program's end: with voice output the farewell is heard for 182 ticks
// after the title has slid in once more; without it the program ends at once.
// "Stop ?" answered Ja is the other way out: no farewell at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "main/program_end.h"
#include "services/runtime.h"
#include "support/phase_fixture.h"
#include "support/program_run.h"

namespace somnara {
namespace {

struct EndCase {
  const char* name;
  double voice;  // D_SAMPL
  bool pauses;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ProgramEndTest : public testing::PhaseTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ProgramEndTest, PausesAfterTheTitleOnlyWithVoiceOutput) {
  const EndCase& c = GetParam();
  start({.voice = c.voice});
  try {
    P_ENDE();
    FAIL() << "P_ENDE returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  const Micros end = platform.now();
  // The title's last step is drawn at the moment the frame before it is
  // shown (every drawing waits for the frame of the one before), and shown
  // itself at the next frame.
  const auto& frames = platform.frames();
  ASSERT_GE(frames.size(), 2u);
  const Micros title_drawn = frames[frames.size() - 2].time;
  const Micros title_shown = frames.back().time;
  if (c.pauses) {
    EXPECT_EQ(end - title_drawn, 10'010'000) << "182 ticks of 55 ms";
  } else {
    EXPECT_EQ(end, title_shown) << "nothing waits after the title";
  }
}

INSTANTIATE_TEST_SUITE_P(Voice, ProgramEndTest,
                         ::testing::Values(EndCase{"voice_on", 1, true}, EndCase{"voice_declined", 2, false},
                                           EndCase{"no_sample_directory", 0, false}),
                         [](const ::testing::TestParamInfo<EndCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// A whole run with voice output whose window is closed while the first
// welcome page waits: Ja, then OK in the error box, and the program ends
// there with the error's status; the farewell never comes.
TEST(StopAnsweredJaTest, EndsAfterTheErrorBoxWithStatus128AndNoFarewell) {
  constexpr int kLandedX = 122, kLandedY = 304;  // the title's bottom row at its place
  testing::ProgramRun run;
  run.write_pictures();
  run.write_samples();
  run.watch(kLandedX, kLandedY);
  run.platform.set_strict_order(false);  // the close comes between the scripted answers
  run.button(1);                         // JA to voice output
  run.platform.set_on_read([&run](ReadPoint at, int n) {
    if (at == ReadPoint::KeyGet && n == 1) run.platform.close_at(run.platform.now());
  });
  run.platform.answer(ReadPoint::Alert, {testing::keys::typed('j')});
  run.platform.answer(ReadPoint::Alert, {testing::keys::kEnter});

  EXPECT_EQ(run.run(), 128) << run.failure;
  EXPECT_TRUE(run.failure.empty()) << run.failure;
  const std::vector<std::string> texts = run.alert_texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "Stop ?");
  EXPECT_TRUE(texts[2].ends_with("Runtime Error -128")) << texts[2];
  EXPECT_EQ(run.reads(ReadPoint::KeyGet).size(), 1u) << "the page never turned";
  const std::vector<std::string> samples = run.sample_names();
  EXPECT_EQ(std::count(samples.begin(), samples.end(), "SAM\\ADE.WAV"), 0);
  EXPECT_EQ(run.times_shown(kLandedX, kLandedY, testing::kTitleBottomColour).size(), 1u) << "the title came back";
}

}  // namespace
}  // namespace somnara
