// The real program started again and again, full screen, each time from a
// fresh copy of the run folder: every start shows its first question, none
// leaves the display black. Runs on the X server it is given; with
// SOMNARA_CHECK_WINDOW_MANAGER naming a window manager, under that.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "first_question_starts.h"

namespace somnara {
namespace {

using namespace xtest;

constexpr int kStarts = 20;

TEST_F(FirstQuestionStarts, EveryStartShowsTheFirstQuestion) {
  std::optional<WindowManager> manager;
  if (const char* wm = std::getenv("SOMNARA_CHECK_WINDOW_MANAGER")) {
    manager.emplace(wm);
    ASSERT_TRUE(manager->running()) << wm;
  }
  for (int i = 1; i <= kStarts; ++i) {
    const StartOutcome o = start_once(run_dir(), std::chrono::seconds(10));
    EXPECT_TRUE(o.shown) << "start " << i << ": no first question after " << o.seconds << " s, the display "
                         << (o.black ? "black" : "not black") << ": "
                         << keep_display("first_question_start_" + std::to_string(i));
  }
}

}  // namespace
}  // namespace somnara
