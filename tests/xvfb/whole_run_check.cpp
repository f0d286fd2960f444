// The real program from build/run/ in a real window on a virtual X server,
// through the induction to its end: "NEIN" to voice output, the welcome
// pages, "MITTEL" and "START"; a key while the first pattern screens show
// cuts the induction short; the waking is answered "FERTIG" three times and
// "ALLES OK"; the eleven closing pages each turn with a key; the program
// ends by itself with exit code 0. Alerts are recognised by their boxes as
// the alert service draws them, the closing pages by the page window as the
// same procedure draws it headless from the same data files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "closing/closing_pages.h"
#include "main/globals.h"
#include "main/own_texts.h"
#include "services/alert_input.h"
#include "services/alert_layout.h"
#include "services/alert_look.h"
#include "services/palette.h"
#include "services/platform/glyph_font.h"
#include "services/platform/headless_platform.h"
#include "services/runtime.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "x_display.h"

namespace somnara {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 640, kHeight = 480;
const std::string kRunDir = std::string(SOMNARA_BINARY_DIR) + "/run";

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
  std::optional<int> wait_exit(std::chrono::seconds limit) {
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

// An area of the virtual screen and the pixels it should show.
struct Expected {
  Rect area;
  Framebuffer pixels;  // a whole virtual screen; only `area` counts
};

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

// Answers each key wait with a key and keeps the screen as it stood then.
class PageCapture : public HeadlessPlatform {
 public:
  void note_read(ReadPoint point) override {
    HeadlessPlatform::note_read(point);
    pages.push_back(svc().screen);
    push_now(Event::key(28, 0x0D, 13));
  }
  std::vector<Framebuffer> pages;
};

// The eleven closing pages as the run folder's data and voice output off
// make them: the page window's area of the screen at each key wait.
std::vector<Expected> closing_pages() {
  PageCapture capture;
  {
    ServicesScope scope(capture);
    scope.services().working_dir = kRunDir;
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
  for (Framebuffer& fb : capture.pages) pages.push_back({Rect::xywh(0, 0, 500, 325), std::move(fb)});
  return pages;
}

class RealWholeRunTest : public ::testing::Test {
 protected:
  bool shows(const Expected& e) const {
    for (int y = e.area.y0; y < e.area.y1; ++y)
      for (int x = e.area.x0; x < e.area.x1; ++x) {
        const int sx = x0 + x, sy = y0 + y;
        if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) return false;
        if (shot.at(sx, sy) != e.pixels.at(x, y)) return false;
      }
    return true;
  }
  // A pattern screen: its cyan upper line where it starts.
  bool shows_pattern_text() const {
    for (int y = 214; y < 229; ++y)
      for (int x = 214; x < 241; ++x)
        if (shot.at(x0 + x, y0 + y) == kStandardColours[14]) return true;
    return false;
  }
  template <class Test>
  bool wait_until(Test&& test, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      if (auto s = xtest::take_screenshot()) {
        shot = std::move(*s);
        if (test()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  bool wait_for(const Expected& e, std::chrono::seconds limit = std::chrono::seconds(30)) {
    return wait_until([&] { return shows(e); }, limit);
  }
  std::string save_shot(const std::string& name) const {
    Framebuffer fb(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (x0 + x < shot.width && y0 + y < shot.height) fb.at(x, y) = shot.at(x0 + x, y0 + y);
    const std::string path = std::string(SOMNARA_BINARY_DIR) + "/xvfb_" + name + ".actual.png";
    testing::save_png(fb, path);
    return path;
  }
  static void press(const std::string& keys) { ASSERT_TRUE(xtest::xdotool("key --clearmodifiers " + keys)); }

  int x0 = 0, y0 = 0;  // the virtual screen's top left on the display
  xtest::Screenshot shot;
};

Expected welcome_page(int n) {
  Expected e{Rect::xywh(0, 0, 450, 325), {}};
  const std::string path = std::string(SOMNARA_GOLDEN_DIR) + "/welcome_page_" + std::to_string(n) + ".png";
  EXPECT_TRUE(testing::load_png(path, e.pixels)) << path;
  return e;
}

TEST_F(RealWholeRunTest, StartAtMediumKeyInPhaseOneAllWellAndElevenPages) {
  const std::vector<Expected> pages = closing_pages();
  ASSERT_EQ(pages.size(), 11u);

  ProgramProcess program(kRunDir);
  ASSERT_TRUE(program.started());
  std::optional<xtest::WindowGeometry> window;
  for (int i = 0; i < 100 && !window; ++i) {
    window = xtest::find_window("Somnara");
    if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(window.has_value()) << "no program window";
  ASSERT_EQ(window->width, kWidth) << "the test needs the screen shown one to one";
  ASSERT_EQ(window->height, kHeight);
  x0 = window->x;
  y0 = window->y;
  ASSERT_TRUE(xtest::xdotool("windowfocus " + window->id));

  ASSERT_TRUE(wait_for(alert_box(2, "K\xF6nnen Sie die Sampl - Ausgabe benutzen? (SOUNDBLASTER o.\xE4.)", "JA|NEIN")))
      << save_shot("voice_question");
  press("Tab Return");  // NEIN
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(wait_for(welcome_page(n))) << save_shot("welcome_page_" + std::to_string(n));
    press("Return");
  }
  ASSERT_TRUE(wait_for(alert_box(2, "Haben Sie das Handbuch schon gelesen?", "JA|NEIN"))) << save_shot("manual_question");
  press("Return");  // JA
  ASSERT_TRUE(wait_for(alert_box(0, " Nun geht\xB4s los....   Welche Somnara h\xE4tten\xB4s denn gern ???",
                                 "HANDBUCH|LEICHT|MITTEL|STARK|ABBRUCH")))
      << save_shot("level_choice");
  press("Tab Tab Return");  // MITTEL
  ASSERT_TRUE(wait_for(alert_box(3,
                                 "Letze M\xF6glichkeit abzubrechen !|"
                                 "Nach Start l\xE4uft das Programm automatisch ab. Bitte warten Sie bis das|"
                                 "Klingelzeichen ert\xF6nt. Wenn Sie vorher abbrechen wollen, dann Taste|"
                                 " ESC dr\xFC"
                                 "cken. Bitte halten Sie sich an die Programmvorschl\xE4ge!",
                                 "START|ENDE")))
      << save_shot("last_chance");
  press("Return");  // START

  // Phase 1 shows 20 screens in about half a minute; without the key the
  // induction would last minutes before the waking.
  ASSERT_TRUE(wait_until([&] { return shows_pattern_text(); }, std::chrono::seconds(30))) << save_shot("induction");
  press("space");

  ASSERT_TRUE(wait_for(alert_box(2,
                                 "Sie haben die Augen ge\xF6"
                                 "ffnet. Ich werde Sie nun vollst\xE4"
                                 "ndig|wecken.  Bitte schlie\xDF"
                                 "en Sie die Augen wieder|und sagen Sie sich 3 mal:|Mein Kopf ist              K\xDC"
                                 "HL - FREI - und - KLAR",
                                 "FERTIG"),
                       std::chrono::seconds(60)))
      << save_shot("waking_1");
  press("Return");
  ASSERT_TRUE(wait_for(alert_box(2,
                                 "Nun schlie\xDF"
                                 "en Sie die Augen wieder und sagen Sie sich 3 mal:|Mein K\xF6"
                                 "rper ist angenehm WARM - LOCKER - und - LEICHT",
                                 "FERTIG")))
      << save_shot("waking_2");
  press("Return");
  ASSERT_TRUE(wait_for(alert_box(2,
                                 "Nun schlie\xDF"
                                 "en Sie die Augen noch einmal|und sagen Sie sich 3 mal:|           ICH  BIN  WIEDER  WACH ",
                                 "FERTIG")))
      << save_shot("waking_3");
  press("Return");
  ASSERT_TRUE(wait_for(alert_box(3,
                                 "Sind Sie nun wirklich wieder ganz wach|und f\xFC"
                                 "hlen Sie sich wohl?|Wenn nicht, f\xFC"
                                 "hren wir das Wecken weiter",
                                 "NOCHMAL|ALLES OK")))
      << save_shot("waking_question");
  press("Tab Return");  // ALLES OK

  for (std::size_t i = 0; i < pages.size(); ++i) {
    ASSERT_TRUE(wait_for(pages[i])) << "closing page " << i + 1 << ": " << save_shot("closing_page_" + std::to_string(i + 1));
    press("Return");
  }

  const std::optional<int> code = program.wait_exit(std::chrono::seconds(60));
  ASSERT_TRUE(code.has_value()) << "the program did not end";
  EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace somnara
