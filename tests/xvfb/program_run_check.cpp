// The real program from build/run/ in a real window on a virtual X server:
// keys are sent with xdotool once each screen shows, through "NEIN", the
// three welcome pages, the manual question, LEICHT and "ENDE"; the program
// ends by itself with exit code 0. Screens are recognised by their pixels:
// the welcome pages by their golden screens, the alerts by their boxes drawn
// the way the alert service draws them.
#include <gtest/gtest.h>

#include "xvfb_program.h"

namespace somnara {
namespace {

using namespace xtest;
using namespace testing;  // the expected alerts

TEST_F(RealProgramTest, ThroughNoWelcomePagesLightAndEnd) {
  ProgramProcess program(run_dir());
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(attach_window());

  ASSERT_NO_FATAL_FAILURE(through_welcome_pages());
  press("Return");  // JA
  ASSERT_TRUE(wait_for(alert_box(kLevelChoice))) << "no level choice: " << save_shot("level_choice");
  press("Tab Return");  // LEICHT
  ASSERT_TRUE(wait_for(alert_box(kLastChance))) << "no last-chance question: " << save_shot("last_chance");
  press("Tab Return");  // ENDE

  const std::optional<int> code = program.wait_exit(std::chrono::seconds(30));
  ASSERT_TRUE(code.has_value()) << "the program did not end";
  EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace somnara
