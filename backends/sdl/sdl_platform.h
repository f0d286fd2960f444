// The platform of the real program: one SDL window showing the virtual
// screen scaled with its shape kept, SDL_mixer for samples and tones.
#pragma once

#include <memory>

#include "backends/sdl/screen_fit.h"
#include "services/platform/platform.h"

namespace somnara {

struct SdlOptions {
  // Full screen on the desktop; the environment variable SOMNARA_WINDOWED=1
  // turns this off (a window is handier for tests and debugging).
  bool fullscreen = true;
  // Set when the person chose (on the command line): the environment
  // variable is then not asked.
  bool fullscreen_chosen = false;
  // The virtual screen.
  int width = 640;
  int height = 480;
  // The window's first size when not full screen; 0 picks the largest whole
  // multiple of the virtual screen that fits the desktop.
  int window_width = 0;
  int window_height = 0;
  // How the virtual screen is enlarged to the window.
  ScaleMode scale = ScaleMode::sharp;
};

// Only one SDL platform can exist at a time (SDL itself is process-wide).
// Throws std::runtime_error when no window can be made.
std::unique_ptr<Platform> make_sdl_platform(const SdlOptions& options = {});

}  // namespace somnara
