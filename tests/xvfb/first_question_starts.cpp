#include "first_question_starts.h"

#include <csignal>
#include <cstdlib>
#include <thread>

#include "support/alert_texts.h"
#include "support/temp_dir.h"

namespace somnara::xtest {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

bool command_succeeds(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Waits until `ready` holds or `process` ends; false when it ended or the
// time ran out.
template <class Ready>
bool wait_ready(ProgramProcess& process, Ready ready, milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (process.wait_exit(milliseconds(0))) return false;
    if (ready()) return true;
    std::this_thread::sleep_for(milliseconds(50));
  }
  return false;
}

}  // namespace

XServer::XServer(int width, int height) {
  if (const char* d = std::getenv("DISPLAY")) old_display_ = d;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // The first display number without a server; another may take it
  // meanwhile, then the next is tried.
  for (int n = 40; n < 140 && !ready_; ++n) {
    const std::string number = std::to_string(n);
    if (fs::exists("/tmp/.X" + number + "-lock")) continue;
    const std::string display = std::string(":").append(number);
    server_ = std::make_unique<ProgramProcess>(
        "/", "Xvfb", std::vector<std::string>{display, "-screen", "0", screen, "-noreset", "-nolisten", "tcp"});
    setenv("DISPLAY", display.c_str(), 1);
    ready_ = wait_ready(
        *server_, [] { return command_succeeds("xdotool getdisplaygeometry"); }, milliseconds(10000));
  }
}

XServer::~XServer() {
  // Asked to end, the server removes its lock file and socket.
  if (server_ != nullptr) {
    server_->send(SIGTERM);
    server_->wait_exit(milliseconds(5000));
  }
  server_.reset();
  if (old_display_)
    setenv("DISPLAY", old_display_->c_str(), 1);
  else
    unsetenv("DISPLAY");
}

WindowManager::WindowManager(const std::string& program)
    : manager_(std::make_unique<ProgramProcess>("/", program, std::vector<std::string>{})) {
  // A manager following the desktop conventions names its check window on
  // the root window once it manages the screen; SDL looks for the same.
  ready_ = wait_ready(
      *manager_, [] { return command_succeeds("xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"); },
      milliseconds(10000));
}

StartOutcome FirstQuestionStarts::start_once(const fs::path& run_folder, milliseconds limit) {
  testing::TempDir temp;
  const fs::path dir = temp.path() / "run";
  fs::copy(run_folder, dir, fs::copy_options::recursive);
  StartOutcome outcome;
  const Expected box = alert_box(testing::kVoiceQuestion);
  const auto begin = Clock::now();
  ProgramProcess program(dir.string(), (dir / "somnara").string(), {});
  EXPECT_TRUE(program.started());
  // Full screen: the window covers the display, wherever it lies meanwhile.
  for (;;) {
    if (auto s = take_screenshot()) {
      shot = std::move(*s);
      window = {"", 0, 0, shot.width, shot.height};
      view = expected_view(shot.width, shot.height);
      if (shows(box)) {
        outcome.shown = true;
        break;
      }
    }
    if (Clock::now() - begin > limit) break;
    std::this_thread::sleep_for(milliseconds(20));
  }
  outcome.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  if (!outcome.shown) {
    outcome.black = true;
    for (std::size_t i = 0; i < shot.bytes.size() && outcome.black; ++i) outcome.black = shot.bytes[i] == 0;
  }
  return outcome;
}

}  // namespace somnara::xtest
