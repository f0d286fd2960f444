/*
 * Runs a program as a child process and checks its window by comparing screenshots of the X
 * display with expected pictures. ProgramProcess holds the child from fork until it is reaped.
 * alert_box and welcome_page make the expected pictures, the first drawn in the test process, the
 * second loaded from a golden file. RealProgramTest finds the window and stores its place and
 * scale; seen() uses these to read the latest screenshot, and the comparing and saving methods
 * build on seen(). The window must therefore be located before anything is compared, and a
 * comparison is only as fresh as the screenshot held.
 */
#include "xvfb_program.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "services/dialogs/alert_input.h"
#include "services/dialogs/alert_layout.h"
#include "services/dialogs/alert_look.h"
#include "services/screen/palette.h"
#include "services/text/glyph_font.h"
#include "support/headless_fixture.h"

namespace somnara::xtest {

std::string run_dir() { return std::string(SOMNARA_BINARY_DIR) + "/run"; }

ProgramProcess::ProgramProcess(const std::string& dir) : ProgramProcess(dir, "./somnara", {}) {}

ProgramProcess::ProgramProcess(const std::string& dir, const std::string& program, const std::vector<std::string>& args,
                               const EnvChanges& env) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  // execvp wants a null-terminated array of writable strings. The pointers lead into `words`,
  // which must not change or go away before the exec.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // A test started in the background inherits ignored signals; the
    // program should see them as a desktop session sends them.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
    // The mask of blocked signals also passes through fork and exec; a SIGTERM blocked by the
    // parent would stay pending in the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // The checks look for the German show, whatever the language of the
    // desktop that runs them (a check may still ask for another).
    setenv("LANGUAGE", "de", 1);
    // Applied after LANGUAGE is set, so that an entry of the caller's wins over it. An entry
    // without a value removes the variable.
    for (const auto& [name, value] : env) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    // The folder changes before the exec, so a relative program such as "./somnara" is found
    // inside `dir`. _exit leaves the test's copied exit handlers and stream buffers alone; 127 is
    // what a shell reports for a command it cannot find.
    if (chdir(dir.c_str()) != 0) _exit(127);
    execvp(program.c_str(), argv.data());
    _exit(127);
  }
}

ProgramProcess::~ProgramProcess() {
  // kill() with -1 or 0 would reach many processes, and a reaped child's number may be given to
  // another one, hence both conditions. SIGKILL cannot be caught, so the wait that follows ends
  // and leaves no zombie.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ProgramProcess::send(int signal) const {
  if (pid_ > 0 && !exited_) kill(pid_, signal);
}

// Polls every 10 ms and looks once before testing the limit, so even a limit of zero notices a
// child that has ended. A program that exits with 143 gives 143; one killed by SIGTERM (15) gives
// -15.
std::optional<int> ProgramProcess::wait_exit(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

namespace {

struct AlertDrawing {
  AlertContent content;
  AlertLayout layout;
};

AlertDrawing laid_out(const testing::ExpectedAlert& alert) {
  const GlyphFont& font = GlyphFont::system();
  AlertDrawing d{parse_alert(alert.text, alert.buttons), {}};
  const AlertMetrics metrics{font.average_width(), font.line_skip(), kWidth, kHeight};
  d.layout = layout_alert(d.content, alert_has_icon(alert.icon), metrics);
  return d;
}

}  // namespace

Expected alert_box(const testing::ExpectedAlert& alert, int pressed) {
  const AlertDrawing d = laid_out(alert);
  AlertButtons buttons(d.content, d.layout.buttons, 1);
  // `pressed` counts buttons from 1, and 0 leaves them all up. The press goes in as a mouse event
  // at the button's middle, so AlertButtons itself decides how the button looks.
  if (pressed > 0) {
    const Rect& b = d.layout.buttons.at(static_cast<std::size_t>(pressed - 1));
    buttons.handle(Event::mouse(EventKind::MouseDown, (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2));
  }
  Expected e{d.layout.box, Framebuffer(kWidth, kHeight)};
  draw_alert_box(e.pixels, d.layout, d.content, alert.icon, "", buttons.looks(), GlyphFont::system());
  return e;
}

Rect alert_button(const testing::ExpectedAlert& alert, int n) {
  return laid_out(alert).layout.buttons.at(static_cast<std::size_t>(n - 1));
}

Expected welcome_page(int n) {
  Expected e{Rect::xywh(0, 0, 450, 325), {}};
  const std::string path = std::string(SOMNARA_GOLDEN_DIR) + "/welcome_page_" + std::to_string(n) + ".png";
  EXPECT_TRUE(testing::load_png(path, e.pixels)) << path;
  return e;
}

::testing::AssertionResult RealProgramTest::locate_window() {
  std::optional<WindowGeometry> found;
  for (int i = 0; i < 100 && !found; ++i) {
    found = find_window("Somnara");
    if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!found) return ::testing::AssertionFailure() << "no program window";
  window = *found;
  view = expected_view(window.width, window.height);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult RealProgramTest::attach_window() {
  if (auto located = locate_window(); !located) return located;
  // At one to one, shows() compares every pixel of an area; at a fractional scale it has to leave
  // out those at colour edges.
  if (window.width != kWidth || window.height != kHeight)
    return ::testing::AssertionFailure() << "the window is " << window.width << " x " << window.height
                                         << ": the test needs the screen shown one to one";
  return focus_window();
}

::testing::AssertionResult RealProgramTest::focus_window() {
  if (!xdotool("windowfocus " + window.id)) return ::testing::AssertionFailure() << "cannot focus the window";
  return ::testing::AssertionSuccess();
}

std::optional<Pixel> RealProgramTest::seen(int x, int y) const {
  const int sx = window.x + view.x + static_cast<int>((x + 0.5) * view.scale);
  const int sy = window.y + view.y + static_cast<int>((y + 0.5) * view.scale);
  if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) return std::nullopt;
  return shot.at(sx, sy);
}

bool RealProgramTest::shows(const Expected& e) const {
  // Scaled by a fraction, a pixel at a colour edge may come out as its neighbour, so only pixels
  // whose neighbours all share their colour are compared.
  const bool fractional = !view.whole && view.scale != 1.0;
  auto uniform = [&](int x, int y) {
    const Pixel want = e.pixels.at(x, y);
    for (int ny = std::max(0, y - 1); ny <= std::min(kHeight - 1, y + 1); ++ny)
      for (int nx = std::max(0, x - 1); nx <= std::min(kWidth - 1, x + 1); ++nx)
        if (e.pixels.at(nx, ny) != want) return false;
    return true;
  };
  for (int y = e.area.y0; y < e.area.y1; ++y)
    for (int x = e.area.x0; x < e.area.x1; ++x) {
      if (fractional && !uniform(x, y)) continue;
      // An empty optional equals no pixel, so an area partly off the display counts as not shown.
      if (seen(x, y) != e.pixels.at(x, y)) return false;
    }
  return true;
}

Framebuffer RealProgramTest::virtual_screen() const {
  Framebuffer fb(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (const std::optional<Pixel> p = seen(x, y)) fb.at(x, y) = *p;
  return fb;
}

std::string RealProgramTest::save_shot(const std::string& name) const {
  const std::string path = std::string(SOMNARA_BINARY_DIR) + "/xvfb_" + name + ".actual.png";
  testing::save_png(virtual_screen(), path);
  return path;
}

std::string RealProgramTest::save_display_shot(const std::string& name) const {
  Framebuffer fb(shot.width, shot.height);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) fb.at(x, y) = shot.at(x, y);
  const std::string path = std::string(SOMNARA_BINARY_DIR) + "/xvfb_" + name + ".display.png";
  testing::save_png(fb, path);
  return path;
}

// Each key is sent only once the expected screen is up, so that it answers that screen and not the
// one before. An ASSERT leaves only this function; callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop as well.
void RealProgramTest::through_welcome_pages() {
  ASSERT_TRUE(wait_for(alert_box(testing::kVoiceQuestion))) << "no voice question: " << save_shot("voice_question");
  keep_screenshot("first-question");
  press("Tab Return");  // NEIN
  // The page window matches the golden screen of the page pixel for pixel
  // (around it lie the run folder's own pictures).
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(wait_for(welcome_page(n)))
        << "welcome page " << n << "; the last screenshot: " << save_shot("welcome_page_" + std::to_string(n));
    press("Return");
  }
  ASSERT_TRUE(wait_for(alert_box(testing::kManualQuestion))) << "no manual question: " << save_shot("manual_question");
}

void RealProgramTest::into_the_induction() {
  ASSERT_NO_FATAL_FAILURE(through_welcome_pages());
  press("Return");  // JA
  ASSERT_TRUE(wait_for(alert_box(testing::kLevelChoice))) << save_shot("level_choice");
  keep_screenshot("level-choice");
  press("Tab Tab Return");  // MITTEL
  ASSERT_TRUE(wait_for(alert_box(testing::kLastChance))) << save_shot("last_chance");
  press("Return");  // START
  // Phase 1 shows 20 screens in about half a minute.
  ASSERT_TRUE(wait_until([&] { return shows_pattern_text(); }, std::chrono::seconds(30))) << save_shot("induction");
  // The rings take a moment to close in around the text.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  // The screenshot held dates from before the pause, so a new one is taken. If that fails, the
  // picture is left out and the test goes on.
  if (auto s = take_screenshot()) {
    shot = std::move(*s);
    keep_screenshot("induction");
  }
}

void RealProgramTest::keep_screenshot(const std::string& name) const {
  const std::string dir = std::string(SOMNARA_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  testing::save_png(virtual_screen(), dir + "/" + name + ".png");
}

// One pixel of colour 14 in columns 214 to 240 and rows 214 to 228 is enough: this tells that text
// is up, not which text.
bool RealProgramTest::shows_pattern_text() const {
  for (int y = 214; y < 229; ++y)
    for (int x = 214; x < 241; ++x)
      if (seen(x, y) == kStandardColours[14]) return true;
  return false;
}

}  // namespace somnara::xtest
