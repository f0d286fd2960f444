// The program's end: with voice output the farewell is heard for 182 ticks
// after the title has slid in once more; without it the program ends at once.
#include <gtest/gtest.h>

#include "main/program_end.h"
#include "services/runtime.h"
#include "support/phase_fixture.h"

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
  const auto& frames = platform.frames;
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

}  // namespace
}  // namespace somnara
