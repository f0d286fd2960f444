// The real program from build/run/ in a real window on a virtual X server,
// asked by the system to end: SIGTERM (kill, timeout, a logout), SIGINT or
// SIGHUP ends it within a second wherever it waits, with the exit code a
// shell reports for the signal (128 + its number), not killed by it and not
// stopping at the "Stop ?" question.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "xvfb_program.h"

namespace somnara {
namespace {

using namespace xtest;
using namespace testing;  // the expected alerts

class RealSignalTest : public RealProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(attach_window());
  }

  void expect_ends_at_once(int signal, int status) {
    const auto sent = Clock::now();
    program.send(signal);
    const std::optional<int> code = program.wait_exit(std::chrono::seconds(1));
    ASSERT_TRUE(code.has_value()) << "still running a second after the signal";
    RecordProperty(
        "ms_to_exit",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count()));
    EXPECT_EQ(*code, status) << "(a negative code: killed by that signal)";
  }

  ProgramProcess program{run_dir()};
};

struct SignalCase {
  const char* name;
  int signal;
  int status;
};
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name << " -> " << c.status; }

class RealSignalAtQuestionTest : public RealSignalTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(RealSignalAtQuestionTest, EndsTheOpenQuestionBoxWithTheSignalsStatus) {
  ASSERT_TRUE(wait_for(alert_box(kVoiceQuestion))) << save_shot("signal_voice_question");
  expect_ends_at_once(GetParam().signal, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Signals, RealSignalAtQuestionTest,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM, 143}, SignalCase{"SIGINT", SIGINT, 130},
                                           SignalCase{"SIGHUP", SIGHUP, 129}),
                         [](const ::testing::TestParamInfo<SignalCase>& p) { return p.param.name; });

TEST_F(RealSignalTest, SigtermWhileTheWelcomeSamplePlaysToItsEnd) {
  ASSERT_TRUE(wait_for(alert_box(kVoiceQuestion))) << save_shot("signal_voice_question");
  press("Return");  // JA
  ASSERT_TRUE(wait_until([&] { return !shows(alert_box(kVoiceQuestion)); }, std::chrono::seconds(10)));
  // The welcome sample lasts over five seconds.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  expect_ends_at_once(SIGTERM, 143);
}

TEST_F(RealSignalTest, SigtermWhileAWelcomePageWaitsForItsKey) {
  ASSERT_TRUE(wait_for(alert_box(kVoiceQuestion))) << save_shot("signal_voice_question");
  press("Tab Return");  // NEIN
  ASSERT_TRUE(wait_for(welcome_page(1))) << save_shot("signal_welcome_page_1");
  expect_ends_at_once(SIGTERM, 143);
}

// Pattern screens, their pauses and tones.
TEST_F(RealSignalTest, SigtermDuringTheInduction) {
  ASSERT_NO_FATAL_FAILURE(into_the_induction());
  expect_ends_at_once(SIGTERM, 143);
}

}  // namespace
}  // namespace somnara
