// The services' state for one run of the program, and how the program ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "services/screen/pacer.h"
#include "services/screen/framebuffer.h"
#include "services/text/glyph_font.h"
#include "services/observer.h"
#include "services/platform/platform.h"
#include "services/screen/window_manager.h"

namespace somnara {

// Thrown to end the program; the entry point turns it into the exit code.
struct ProgramExit {
  int code = 0;
};

class Services {
 public:
  // The observer watches the run; the real program's watches nothing.
  explicit Services(Platform& platform, Observer& observer = Observer::none());
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  ~Services();

  // The machine, one part each.
  Clock& clock;
  Display& display;
  Input& input;
  Audio& audio;
  Observer& observer;

  Framebuffer screen;
  Pacer pacer;
  WindowManager windows;
  const GlyphFont& font;

  // Shared by all windows.
  int line_style = 0;
  int line_width = 1;
  int cursor_count = 0;  // the mouse pointer shows while this is 0 or more

  // Where the program's relative file names start (tests point it elsewhere).
  std::filesystem::path working_dir = std::filesystem::current_path();

  // Each service keeps its own state here, made on first use, so that every
  // run (and every test) starts from scratch.
  template <class T>
  T& state() {
    auto it = states_.find(typeid(T));
    if (it == states_.end()) it = states_.emplace(typeid(T), std::make_shared<T>()).first;
    return *std::static_pointer_cast<T>(it->second);
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

// The services of the running program. Throws std::logic_error when none are
// installed.
Services& svc();

// Installs services for its lifetime.
class ServicesScope {
 public:
  explicit ServicesScope(Platform& platform, Observer& observer = Observer::none());
  ~ServicesScope();
  Services& services() { return *services_; }

 private:
  std::unique_ptr<Services> services_;
  Services* previous_;
};

// A failure the program cannot go on from: shows the run-time error box and
// ends the program with the error number's low byte.
[[noreturn]] void runtime_error(int number);

// Ends the program with an exit code (all windows closed first).
[[noreturn]] void end_program(int code);

}  // namespace somnara
