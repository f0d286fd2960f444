// The real program from build/run/ in a real window on a virtual X server,
// through the induction to its end: "NEIN" to voice output, the welcome
// pages, "MITTEL" and "START"; a key while the first pattern screens show
// cuts the induction short; the waking is answered "FERTIG" three times and
// "ALLES OK"; the eleven closing pages each turn with a key; the program
// ends by itself with exit code 0. Alerts are recognised by their boxes as
// the alert service draws them, the closing pages by the page window as the
// same procedure draws it headless from the same data files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "closing/closing_pages.h"
#include "main/globals.h"
#include "main/own_texts.h"
#include "services/runtime.h"
#include "services/somnara_services.h"
#include "support/keys.h"
#include "support/temp_dir.h"
#include "xvfb_program.h"

namespace somnara {
namespace {

using namespace xtest;
using namespace testing;  // the expected alerts

// The eleven closing pages as the run folder's data and voice output off
// make them: the page window's area of the screen at each key wait.
std::vector<Expected> closing_pages() {
  // Each key wait gets a key; the screen is kept as it stood then.
  HeadlessPlatform capture;
  capture.set_keep_screens(true);
  capture.set_on_read([&capture](ReadPoint, int) { capture.push_now(keys::kEnter); });
  {
    ServicesScope scope(capture, capture);
    scope.services().working_dir = run_dir();
    reset_globals();
    X_VERSION = std::string(kVersionLine);
    G_OPENW6(1, 0, 0, kWidth, kHeight, 0);
    D_X1 = kWidth;
    D_Y1 = kHeight;
    W_A = static_cast<std::int16_t>(G_LOADBMP("BILD\\ZODIZEVE.BMP"));
    if (G_EXIST("BILD\\KALMERDI.BMP") != 0) {
      W_C = static_cast<std::int16_t>(G_LOADBMP("BILD\\KALMERDI.BMP"));
      D_KALMERDING = 100;
    }
    D_SAMPL = 2;
    P_SCHLUSS();
  }
  std::vector<Expected> pages;
  for (const HeadlessPlatform::Read& r : capture.reads()) pages.push_back({Rect::xywh(0, 0, 500, 325), r.screen});
  return pages;
}

// Everything below a folder, one path a line.
std::string contents(const std::filesystem::path& dir) {
  std::string list;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    list += std::filesystem::relative(entry.path(), dir).string() + "\n";
  return list;
}

TEST_F(RealProgramTest, StartAtMediumKeyInPhaseOneAllWellAndElevenPages) {
  const std::vector<Expected> pages = closing_pages();
  ASSERT_EQ(pages.size(), 11u);

  // The program writes nothing outside its run folder: not into the home
  // folder, not into the cache folder, and it starts no session bus when
  // there is none.
  TempDir home, cache;
  ProgramProcess program(run_dir(), "./somnara", {},
                         {{"HOME", home.path().string()},
                          {"XDG_CACHE_HOME", cache.path().string()},
                          {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}});
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(attach_window());

  // Without the key the induction would last minutes before the waking.
  ASSERT_NO_FATAL_FAILURE(into_the_induction());
  press("space");

  ASSERT_TRUE(wait_for(alert_box(kWakingHead), std::chrono::seconds(60))) << save_shot("waking_1");
  press("Return");
  ASSERT_TRUE(wait_for(alert_box(kWakingBody))) << save_shot("waking_2");
  press("Return");
  ASSERT_TRUE(wait_for(alert_box(kWakingAwake))) << save_shot("waking_3");
  press("Return");
  ASSERT_TRUE(wait_for(alert_box(kWakingQuestion))) << save_shot("waking_question");
  press("Tab Return");  // ALLES OK

  for (std::size_t i = 0; i < pages.size(); ++i) {
    ASSERT_TRUE(wait_for(pages[i])) << "closing page " << i + 1 << ": "
                                    << save_shot("closing_page_" + std::to_string(i + 1));
    press("Return");
  }

  const std::optional<int> code = program.wait_exit(std::chrono::seconds(60));
  ASSERT_TRUE(code.has_value()) << "the program did not end";
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(contents(home.path()), "") << "written into the home folder";
  EXPECT_EQ(contents(cache.path()), "") << "written into the cache folder";
}

}  // namespace
}  // namespace somnara
