// What the checks of the real program under Xvfb share: the program as a
// child process in its run folder, the pixels a screen should show, and a
// fixture that waits for them in screenshots (one to one in a window or
// scaled on a full screen) and sends keys with xdotool.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "screen_view.h"
#include "services/screen/framebuffer.h"
#include "services/screen/geometry.h"
#include "support/alert_texts.h"
#include "x_display.h"

namespace somnara::xtest {

constexpr int kWidth = 640, kHeight = 480;

// The run folder the build fills, with the program in it.
std::string run_dir();

// The program as a child process in its run folder, started with the
// signals' default actions as a desktop starts it, in German (LANGUAGE=de);
// killed if it is still running when this goes.
class ProgramProcess {
 public:
  explicit ProgramProcess(const std::string& dir);
  // The program at `program` (looked up on the PATH when it names no
  // folder) with arguments, started in the folder `dir`; `env` sets
  // variables for it alone (nullopt removes one).
  using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;
  ProgramProcess(const std::string& dir, const std::string& program, const std::vector<std::string>& args,
                 const EnvChanges& env = {});
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  void send(int signal) const;
  // The exit code once the program has ended within the time, else nullopt;
  // a program killed by a signal gives minus the signal's number, which no
  // exit code can be.
  std::optional<int> wait_exit(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

// An area of the virtual screen and the pixels it should show.
struct Expected {
  Rect area;
  Framebuffer pixels;  // a whole virtual screen; only `area` counts
};

// An alert box as the alert service draws it, with the focus on button 1,
// or with button `pressed` (from 1) held down by the mouse.
Expected alert_box(const testing::ExpectedAlert& alert, int pressed = 0);
// Where button n (from 1) of the alert lies on the virtual screen.
Rect alert_button(const testing::ExpectedAlert& alert, int n);
// A welcome page: the page window's area of its golden screen.
Expected welcome_page(int n);

class RealProgramTest : public ::testing::Test {
 protected:
  using Clock = std::chrono::steady_clock;

  // Finds the program's window and notes where it shows the virtual screen.
  ::testing::AssertionResult locate_window();
  // Locates the window, makes sure it shows the virtual screen one to one
  // and gives it the keyboard focus (keys go to the focused window).
  ::testing::AssertionResult attach_window();
  ::testing::AssertionResult focus_window();
  // The last screenshot's pixel in the middle of a virtual screen pixel;
  // nullopt off the display.
  std::optional<Pixel> seen(int x, int y) const;
  // Whether the last screenshot shows what is expected. Where the screen is
  // scaled by a fraction, pixel edges round either way: only pixels whose
  // neighbours share their colour count.
  bool shows(const Expected& e) const;
  // Takes screenshots until one passes the test; the last stays in `shot`.
  template <class Test>
  bool wait_until(Test&& test, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      if (auto s = take_screenshot()) {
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
  // The last screenshot's virtual screen (black off the display).
  Framebuffer virtual_screen() const;
  // Writes the last screenshot's virtual screen beside the build, for a
  // look; returns where.
  std::string save_shot(const std::string& name) const;
  // The same for the whole display, bars and all.
  std::string save_display_shot(const std::string& name) const;
  // Keeps the last screenshot's virtual screen as screenshots/<name>.png in
  // the build folder: the pictures of the README and the package metadata
  // (docs/screenshots/) are copied from there.
  void keep_screenshot(const std::string& name) const;
  static void press(const std::string& keys) { ASSERT_TRUE(xdotool("key --clearmodifiers " + keys)); }

  // From the first question to the manual question: "NEIN" to voice output
  // and a key on each welcome page.
  void through_welcome_pages();
  // On from there: "JA" to the manual question, "MITTEL", "START", until
  // the first pattern screens of the induction show.
  void into_the_induction();
  // A pattern screen of the induction: its cyan upper line where it starts.
  bool shows_pattern_text() const;

  WindowGeometry window;
  View view{0, 0, kWidth, kHeight, 1.0, true};  // within the window
  Screenshot shot;
};

}  // namespace somnara::xtest
