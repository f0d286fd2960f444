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

  ASSERT_TRUE(wait_for(alert_box(kVoiceQuestion))) << "no voice question: " << save_shot("voice_question");
  press("Tab Return");  // NEIN

  // The page window matches the golden screen of the first welcome page
  // pixel for pixel (around it lie the run folder's own pictures).
  ASSERT_TRUE(wait_for(welcome_page(1))) << "first welcome page; the last screenshot: " << save_shot("welcome_page_1");
  press("Return");
  ASSERT_TRUE(wait_for(welcome_page(2))) << "second welcome page: " << save_shot("welcome_page_2");
  press("Return");
  ASSERT_TRUE(wait_for(welcome_page(3))) << "third welcome page: " << save_shot("welcome_page_3");
  press("Return");

  ASSERT_TRUE(wait_for(alert_box(kManualQuestion))) << "no manual question: " << save_shot("manual_question");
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
