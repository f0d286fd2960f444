// The services' state for one run of the program, and how the program ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/files/file_channels.h"
#include "services/input/event_state.h"
#include "services/observer.h"
#include "services/pictures/picture_store.h"
#include "services/platform/platform.h"
#include "services/screen/framebuffer.h"
#include "services/screen/pacer.h"
#include "services/screen/pen_state.h"
#include "services/screen/window_manager.h"
#include "services/sound/sound_state.h"
#include "services/text/glyph_font.h"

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

  // Each area's state, fresh for every run (and every test).
  PenState pen;          // shared by all windows
  int cursor_count = 0;  // the mouse pointer shows while this is 0 or more
  EventState events;
  PictureStore pictures;
  FileChannels files;
  SoundState sound;

  // Where the program's relative file names start (tests point it elsewhere).
  std::filesystem::path working_dir = std::filesystem::current_path();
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

// Ends the program with an exit code (all windows closed first).
[[noreturn]] void end_program(int code);

}  // namespace somnara
