// The program as a person installs it: `cmake --install` into a folder of
// its own, started from another folder while the build's run folder is
// moved away, finds its pictures and sounds and asks its first question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "xvfb_program.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;
using namespace xtest;

// The run folder out of the way for as long as this lives.
class RunFolderAway {
 public:
  RunFolderAway() : away_(run_dir() + ".away") { fs::rename(run_dir(), away_); }
  ~RunFolderAway() { fs::rename(away_, run_dir()); }
  RunFolderAway(const RunFolderAway&) = delete;
  RunFolderAway& operator=(const RunFolderAway&) = delete;

 private:
  fs::path away_;
};

// The value of `key` in a desktop entry's main group; "" when missing.
std::string desktop_key(const fs::path& entry, const std::string& key) {
  std::ifstream in(entry);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

TEST_F(RealProgramTest, InstalledProgramFindsItsDataFromAnotherFolder) {
  const testing::TempDir temp;
  const fs::path& root = temp.path();
  const fs::path home = root / "home";
  fs::create_directories(home);
  const std::string install =
      "DESTDIR='" + (root / "dest").string() + "' cmake --install '" SOMNARA_BINARY_DIR "' --prefix /usr >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);

  {
    RunFolderAway away;
    ProgramProcess program(home.string(), (root / "dest/usr/bin/somnara").string(), {"--window"});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(attach_window());
    // Docks and task bars group the window with the installed entry by the
    // window's class.
    const std::string wm_class =
        desktop_key(root / "dest/usr/share/applications/org.somnara.Somnara.desktop", "StartupWMClass");
    ASSERT_FALSE(wm_class.empty());
    EXPECT_TRUE(xdotool("search --class '^" + wm_class + "$' >/dev/null")) << "no window of class " << wm_class;
    ASSERT_TRUE(wait_for(alert_box(testing::kVoiceQuestion))) << "no voice question: " << save_shot("installed");
    press("Tab Return");  // NEIN
    ASSERT_TRUE(wait_for(welcome_page(1))) << "no welcome page: " << save_shot("installed_welcome");
  }
  // Nothing was written beside the installed data or in the folder it was
  // started from.
  EXPECT_TRUE(fs::is_empty(home));
}

}  // namespace
}  // namespace somnara
