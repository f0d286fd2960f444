// Starts of the real program one after another on one X server, each from a
// fresh copy of the run folder and full screen, as a person starts it: each
// is watched in screenshots until its first question shows, then ended.
// Optionally an X server of its own and a window manager on it.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "xvfb_program.h"

namespace somnara::xtest {

// An Xvfb server with one screen of the given size on a free display, made
// this process's DISPLAY while it runs.
class XServer {
 public:
  XServer(int width, int height);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool running() const { return ready_; }

 private:
  std::unique_ptr<ProgramProcess> server_;
  std::optional<std::string> old_display_;
  bool ready_ = false;
};

// A window manager (a program on the PATH, e.g. openbox) on DISPLAY, ready
// once made: it has announced itself on the root window.
class WindowManager {
 public:
  explicit WindowManager(const std::string& program);
  bool running() const { return ready_; }

 private:
  std::unique_ptr<ProgramProcess> manager_;
  bool ready_ = false;
};

struct StartOutcome {
  bool shown = false;  // the first question showed within the time
  double seconds = 0;  // until it showed, or until given up
  bool black = false;  // not shown, and the whole display black
};

class FirstQuestionStarts : public RealProgramTest {
 protected:
  // Starts the program from a fresh copy of `run_folder` and waits up to
  // `limit` for its first question on the whole display; the last
  // screenshot stays in `shot`.
  StartOutcome start_once(const std::filesystem::path& run_folder, std::chrono::milliseconds limit);
  // Writes the last screenshot of the whole display as a PNG; returns where.
  std::string keep_display(const std::string& name) const { return save_display_shot(name); }
};

}  // namespace somnara::xtest
