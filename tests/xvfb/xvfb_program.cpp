#include "xvfb_program.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "services/alert_input.h"
#include "services/alert_layout.h"
#include "services/alert_look.h"
#include "services/platform/glyph_font.h"
#include "support/headless_fixture.h"

namespace somnara::xtest {

std::string run_dir() { return std::string(SOMNARA_BINARY_DIR) + "/run"; }

ProgramProcess::ProgramProcess(const std::string& dir) {
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    execl("./somnara", "somnara", static_cast<char*>(nullptr));
    _exit(127);
  }
}

ProgramProcess::~ProgramProcess() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> ProgramProcess::wait_exit(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

Expected alert_box(const testing::ExpectedAlert& alert) {
  const GlyphFont& font = GlyphFont::system();
  const AlertContent content = parse_alert(alert.text, alert.buttons);
  const AlertMetrics metrics{font.average_width(), font.line_skip(), kWidth, kHeight};
  const AlertLayout layout = layout_alert(content, alert_has_icon(alert.icon), metrics);
  const AlertButtons focus(content, layout.buttons, 1);
  Expected e{layout.box, Framebuffer(kWidth, kHeight)};
  draw_alert_box(e.pixels, layout, content, alert.icon, "", focus.looks(), font);
  return e;
}

Expected welcome_page(int n) {
  Expected e{Rect::xywh(0, 0, 450, 325), {}};
  const std::string path = std::string(SOMNARA_GOLDEN_DIR) + "/welcome_page_" + std::to_string(n) + ".png";
  EXPECT_TRUE(testing::load_png(path, e.pixels)) << path;
  return e;
}

::testing::AssertionResult RealProgramTest::attach_window() {
  std::optional<WindowGeometry> window;
  for (int i = 0; i < 100 && !window; ++i) {
    window = find_window("Somnara");
    if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!window) return ::testing::AssertionFailure() << "no program window";
  if (window->width != kWidth || window->height != kHeight)
    return ::testing::AssertionFailure() << "the window is " << window->width << " x " << window->height
                                         << ": the test needs the screen shown one to one";
  x0 = window->x;
  y0 = window->y;
  if (!xdotool("windowfocus " + window->id)) return ::testing::AssertionFailure() << "cannot focus the window";
  return ::testing::AssertionSuccess();
}

bool RealProgramTest::shows(const Expected& e) const {
  for (int y = e.area.y0; y < e.area.y1; ++y)
    for (int x = e.area.x0; x < e.area.x1; ++x) {
      const int sx = x0 + x, sy = y0 + y;
      if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) return false;
      if (shot.at(sx, sy) != e.pixels.at(x, y)) return false;
    }
  return true;
}

std::string RealProgramTest::save_shot(const std::string& name) const {
  Framebuffer fb(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int sx = x0 + x, sy = y0 + y;
      if (sx >= 0 && sy >= 0 && sx < shot.width && sy < shot.height) fb.at(x, y) = shot.at(sx, sy);
    }
  const std::string path = std::string(SOMNARA_BINARY_DIR) + "/xvfb_" + name + ".actual.png";
  testing::save_png(fb, path);
  return path;
}

}  // namespace somnara::xtest
