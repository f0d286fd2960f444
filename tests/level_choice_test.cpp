// The level choice in whole runs: the manual question, the level alert and
// what each of its answers leads to, Esc at each alert, and the screens
// under the alerts.
#include <gtest/gtest.h>

#include <functional>

#include "main/globals.h"
#include "services/screen/palette.h"
#include "support/alert_texts.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace somnara {
namespace {

using namespace testing;

// Inside the logo, and outside the manual window (where the window is left
// white once the manual has closed).
constexpr int kLogoX = 630, kLogoY = 460;

// Up to the level choice: voice output declined, the three welcome pages.
void start(ProgramRun& r) { r.button(2).keys(3); }

struct LevelCase {
  const char* name;
  std::function<void(ProgramRun&)> answers;  // from the manual question on
  std::vector<AlertStep> alerts;             // from the manual question on
  double level;                              // 0: the program ended there
  double manual_read;
};

TEST(LevelChoiceTest, AnswersLeadToTheirLevelOrToTheEnd) {
  const LevelCase cases[] = {
      {"JA, STARK",
       [](ProgramRun& r) { r.button(1).button(4).button(2); },
       {{&kManualQuestion, 1}, {&kLevelChoice, 4}, {&kLastChance, 2}},
       3,
       1},
      {"JA, LEICHT",
       [](ProgramRun& r) { r.button(1).button(2).button(2); },
       {{&kManualQuestion, 1}, {&kLevelChoice, 2}, {&kLastChance, 2}},
       1,
       1},
      {"NEIN, MITTEL",
       [](ProgramRun& r) { r.button(2).button(3).button(2); },
       {{&kManualQuestion, 2}, {&kLevelChoice, 3}, {&kLastChance, 2}},
       2,
       2},
      // The warning comes at every STARK, also after the manual was read.
      {"NEIN, STARK again and again",
       [](ProgramRun& r) {
         r.button(2).button(4).button(1).button(4).button(1).button(1).keys(1).button(4).button(1).button(3).button(2);
       },
       {{&kManualQuestion, 2},
        {&kLevelChoice, 4},
        {&kStrongWarning, 1},
        {&kLevelChoice, 4},
        {&kStrongWarning, 1},
        {&kLevelChoice, 1},
        {&kLevelChoice, 4},
        {&kStrongWarning, 1},
        {&kLevelChoice, 3},
        {&kLastChance, 2}},
       2,
       2},
      // Esc answers 2: NEIN, then the warning's one button is not hit, then
      // LEICHT.
      {"Esc at each alert",
       [](ProgramRun& r) { r.alert_esc().button(4).alert_esc().alert_esc().button(2); },
       {{&kManualQuestion, 2}, {&kLevelChoice, 4}, {&kStrongWarning, 2}, {&kLevelChoice, 2}, {&kLastChance, 2}},
       1,
       2},
      {"ABBRUCH, WEITER",
       [](ProgramRun& r) { r.button(1).button(5).button(1).button(3).button(2); },
       {{&kManualQuestion, 1}, {&kLevelChoice, 5}, {&kGiveUp, 1}, {&kLevelChoice, 3}, {&kLastChance, 2}},
       2,
       1},
      {"ABBRUCH, ANGST",
       [](ProgramRun& r) { r.button(1).button(5).button(2); },
       {{&kManualQuestion, 1}, {&kLevelChoice, 5}, {&kGiveUp, 2}},
       0,
       1},
      {"ABBRUCH, Esc",
       [](ProgramRun& r) { r.button(2).button(5).alert_esc(); },
       {{&kManualQuestion, 2}, {&kLevelChoice, 5}, {&kGiveUp, 2}},
       0,
       2},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun r;
    r.write_pictures();
    r.watch(122, 304);  // the title's bottom row at its place
    start(r);
    c.answers(r);
    ASSERT_EQ(r.run(), 0) << r.failure;
    EXPECT_TRUE(r.failure.empty()) << r.failure;
    std::vector<AlertStep> expected = {{&kVoiceQuestion, 2}};
    expected.insert(expected.end(), c.alerts.begin(), c.alerts.end());
    EXPECT_TRUE(shows_alerts(r.platform.alerts(), expected));
    EXPECT_EQ(D_SOMNARA, c.level);
    EXPECT_EQ(D_C, c.manual_read);
    // Either way the program ends through the farewell: the title slides in
    // a second time.
    EXPECT_EQ(r.times_shown(122, 304, kTitleBottomColour).size(), 2u);
  }
}

TEST(LevelChoiceTest, ScreensUnderTheAlerts) {
  // The level alert first over the logo, after the manual over a black
  // window, after WEITER over the logo again.
  ProgramRun r;
  r.write_pictures();
  start(r);
  r.button(1).button(1).keys(1).button(5).button(1).button(2).button(2);
  ASSERT_EQ(r.run(), 0) << r.failure;
  const auto alerts = r.reads(ReadPoint::Alert);
  ASSERT_EQ(alerts.size(), 7u);
  const Framebuffer& manual_question = alerts[1]->screen;
  const Framebuffer& first_level = alerts[2]->screen;
  const Framebuffer& after_manual = alerts[3]->screen;
  const Framebuffer& give_up = alerts[4]->screen;
  const Framebuffer& after_weiter = alerts[5]->screen;
  const Framebuffer& last_chance = alerts[6]->screen;
  EXPECT_EQ(manual_question.at(kLogoX, kLogoY), kLogoColour);
  EXPECT_EQ(first_level.at(kLogoX, kLogoY), kLogoColour);
  EXPECT_EQ(after_manual.at(kLogoX, kLogoY), kBlack);
  EXPECT_EQ(give_up.at(kLogoX, kLogoY), kBlack);
  EXPECT_EQ(after_weiter.at(kLogoX, kLogoY), kLogoColour);
  EXPECT_EQ(last_chance.at(kLogoX, kLogoY), kBlack);
  EXPECT_TRUE(matches_golden(first_level, "level_alert"));
}

TEST(LevelChoiceTest, LevelMusicPlaysOnUnderAlertsAndManual) {
  ProgramRun r;
  r.write_pictures();
  r.write_samples();
  r.button(1).keys(3).button(1).button(1).keys(1).button(1).keys(1).button(3).button(2);
  ASSERT_EQ(r.run(), 0) << r.failure;
  ASSERT_EQ(r.sample_names(),
            (std::vector<std::string>{"SAM\\WILLKOM.WAV", "SAM\\SOUND2.WAV", "SAM\\sound5.WAV", "SAM\\ADE.WAV"}));
  const auto& level_music = r.platform.samples()[2];
  EXPECT_TRUE(level_music.loop);
  // Started before the manual question, stopped only by the farewell.
  EXPECT_LT(level_music.start, r.platform.alerts()[1].answered_at);
  EXPECT_EQ(level_music.stopped, r.platform.samples()[3].start);
  EXPECT_GT(level_music.stopped, r.platform.alerts().back().answered_at);
}

}  // namespace
}  // namespace somnara
