// The real program from build/run/ in a real window on a virtual X server:
// keys are sent with xdotool once each screen shows, through "NEIN", the
// three welcome pages, the manual question, LEICHT and "ENDE"; the program
// ends by itself with exit code 0. Screens are recognised by their pixels:
// the welcome pages by their golden screens, the alerts by their boxes drawn
// the way the alert service draws them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "services/alert_input.h"
#include "services/alert_layout.h"
#include "services/alert_look.h"
#include "services/platform/glyph_font.h"
#include "support/headless_fixture.h"
#include "x_display.h"

namespace somnara {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 640, kHeight = 480;

// The program as a child process in its run folder.
class ProgramProcess {
 public:
  explicit ProgramProcess(const std::string& run_dir) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(run_dir.c_str()) != 0) _exit(127);
      execl("./somnara", "somnara", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ProgramProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // The exit code once the program has ended within the time, else nullopt.
  std::optional<int> wait_exit(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

// The virtual screen as the window shows it, one to one.
struct ScreenView {
  int x = 0, y = 0;  // where the virtual screen's top left lies on the display
};

// A rectangle of the virtual screen and the pixels it should show.
struct Expected {
  Rect area;
  Framebuffer pixels;  // a whole virtual screen; only `area` counts
};

bool shows(const xtest::Screenshot& shot, const ScreenView& view, const Expected& e) {
  for (int y = e.area.y0; y < e.area.y1; ++y)
    for (int x = e.area.x0; x < e.area.x1; ++x) {
      const int sx = view.x + x, sy = view.y + y;
      if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) return false;
      if (shot.at(sx, sy) != e.pixels.at(x, y)) return false;
    }
  return true;
}

// An alert box as the alert service draws it, with the focus on button 1.
Expected alert_box(int icon, std::string_view text, std::string_view buttons) {
  const GlyphFont& font = GlyphFont::system();
  const AlertContent content = parse_alert(text, buttons);
  const AlertMetrics metrics{font.average_width(), font.line_skip(), kWidth, kHeight};
  const AlertLayout layout = layout_alert(content, alert_has_icon(icon), metrics);
  const AlertButtons focus(content, layout.buttons, 1);
  Expected e{layout.box, Framebuffer(kWidth, kHeight)};
  draw_alert_box(e.pixels, layout, content, icon, "", focus.looks(), font);
  return e;
}

// A welcome page: the page window's area of its golden screen.
Expected welcome_page(int n) {
  Expected e{Rect::xywh(0, 0, 450, 325), {}};
  const std::string path = std::string(SOMNARA_GOLDEN_DIR) + "/welcome_page_" + std::to_string(n) + ".png";
  EXPECT_TRUE(testing::load_png(path, e.pixels)) << path;
  return e;
}

class RealProgramTest : public ::testing::Test {
 protected:
  // Waits until the screen shows what is expected; the last screenshot
  // stays in `shot`.
  bool wait_for(const Expected& e, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      if (auto s = xtest::take_screenshot()) {
        shot = std::move(*s);
        if (shows(shot, view, e)) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Writes the last screenshot's virtual screen beside the build, for a look.
  std::string save_shot(const std::string& name) const {
    Framebuffer fb(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const int sx = view.x + x, sy = view.y + y;
        if (sx < shot.width && sy < shot.height) fb.at(x, y) = shot.at(sx, sy);
      }
    const std::string path = std::string(SOMNARA_BINARY_DIR) + "/xvfb_" + name + ".actual.png";
    testing::save_png(fb, path);
    return path;
  }
  static void press(const std::string& keys) { ASSERT_TRUE(xtest::xdotool("key --clearmodifiers " + keys)); }

  ScreenView view;
  xtest::Screenshot shot;
};

TEST_F(RealProgramTest, ThroughNoWelcomePagesLightAndEnd) {
  ProgramProcess program(std::string(SOMNARA_BINARY_DIR) + "/run");
  ASSERT_TRUE(program.started());
  std::optional<xtest::WindowGeometry> window;
  for (int i = 0; i < 100 && !window; ++i) {
    window = xtest::find_window("Somnara");
    if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(window.has_value()) << "no program window";
  ASSERT_EQ(window->width, kWidth) << "the test needs the screen shown one to one";
  ASSERT_EQ(window->height, kHeight);
  view = {window->x, window->y};
  // Keys go to the window with the keyboard focus.
  ASSERT_TRUE(xtest::xdotool("windowfocus " + window->id));

  ASSERT_TRUE(wait_for(alert_box(2, "K\xF6nnen Sie die Sampl - Ausgabe benutzen? (SOUNDBLASTER o.\xE4.)", "JA|NEIN")))
      << "no voice question: " << save_shot("voice_question");
  press("Tab Return");  // NEIN

  // The page window matches the golden screen of the first welcome page
  // pixel for pixel (around it lie the run folder's own pictures).
  ASSERT_TRUE(wait_for(welcome_page(1))) << "first welcome page; the last screenshot: " << save_shot("welcome_page_1");
  press("Return");
  ASSERT_TRUE(wait_for(welcome_page(2))) << "second welcome page: " << save_shot("welcome_page_2");
  press("Return");
  ASSERT_TRUE(wait_for(welcome_page(3))) << "third welcome page: " << save_shot("welcome_page_3");
  press("Return");

  ASSERT_TRUE(wait_for(alert_box(2, "Haben Sie das Handbuch schon gelesen?", "JA|NEIN"))) << "no manual question: " << save_shot("manual_question");
  press("Return");  // JA
  ASSERT_TRUE(wait_for(alert_box(0, " Nun geht\xB4s los....   Welche Somnara h\xE4tten\xB4s denn gern ???",
                                 "HANDBUCH|LEICHT|MITTEL|STARK|ABBRUCH")))
      << "no level choice: " << save_shot("level_choice");
  press("Tab Return");  // LEICHT
  ASSERT_TRUE(wait_for(alert_box(3,
                                 "Letze M\xF6glichkeit abzubrechen !|"
                                 "Nach Start l\xE4uft das Programm automatisch ab. Bitte warten Sie bis das|"
                                 "Klingelzeichen ert\xF6nt. Wenn Sie vorher abbrechen wollen, dann Taste|"
                                 " ESC dr\xFC"
                                 "cken. Bitte halten Sie sich an die Programmvorschl\xE4ge!",
                                 "START|ENDE")))
      << "no last-chance question: " << save_shot("last_chance");
  press("Tab Return");  // ENDE

  const std::optional<int> code = program.wait_exit(std::chrono::seconds(30));
  ASSERT_TRUE(code.has_value()) << "the program did not end";
  EXPECT_EQ(*code, 0);

}

}  // namespace
}  // namespace somnara
