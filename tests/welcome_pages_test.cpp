// The three welcome pages as a run shows them: one key each, in the page
// window over the logo, compared with their golden screens.
#include <gtest/gtest.h>

#include "main/globals.h"
#include "main/own_texts.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace somnara {
namespace {

using testing::ProgramRun;

constexpr int kLogoX = 374, kLogoY = 336;  // inside the logo, outside the page window

TEST(WelcomePagesTest, ThreePagesEachWaitForOneKey) {
  ProgramRun run;
  run.write_pictures();
  run.button(2).keys(3).button(1).button(2).button(2);
  ASSERT_EQ(run.run(), 0) << run.failure;
  const auto pages = run.reads(ReadPoint::KeyGet);
  ASSERT_EQ(pages.size(), 3u);
  const char* names[] = {"welcome_page_1", "welcome_page_2", "welcome_page_3"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(testing::matches_golden(pages[i]->screen, names[i]));
    // The page window covers only the top left corner: the logo stays.
    EXPECT_EQ(pages[i]->screen.at(kLogoX, kLogoY), testing::kLogoColour);
  }
  EXPECT_EQ(D_FENSTER, 1);
}

TEST(WelcomePagesTest, OwnTextsKeepTheirWidths) {
  EXPECT_EQ(kVersionLine.size(), 45u);
  EXPECT_EQ(kAuthorLine.size(), 46u);
  EXPECT_EQ(kReportLine.size(), 46u);
  for (std::string_view line : kAddressLines) {
    EXPECT_EQ(line.find_first_not_of(' '), 23u) << line;
    EXPECT_EQ(line.find("  ", 23), std::string_view::npos) << line;
  }
  // 59 blanks, a date of 7 characters, three blanks, the name.
  EXPECT_EQ(kSignatureLine.find_first_not_of(' '), 59u);
  EXPECT_EQ(kSignatureLine.substr(66, 3), "   ");
  EXPECT_EQ(kSignatureLine.substr(59, 7).find(' '), std::string_view::npos);
  EXPECT_NE(kSignatureLine[69], ' ');
  EXPECT_EQ(kManualAddressLine.front(), ' ');
}

}  // namespace
}  // namespace somnara
