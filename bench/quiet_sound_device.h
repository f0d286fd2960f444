// What the sound benchmarks share: the real SDL platform with its sound
// device open but nothing shown or heard (SDL's dummy drivers, unless the
// caller's environment names others), and the process's resident memory.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "backends/sdl/sdl_platform.h"

namespace somnara::bench {

// Nothing when no sound device opens.
inline std::unique_ptr<Platform> quiet_sound_platform() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlOptions options;
  options.fullscreen = false;
  std::unique_ptr<Platform> platform = make_sdl_platform(options);
  if (!platform->audio().open()) return nullptr;
  return platform;
}

// The process's resident memory in bytes, from the kernel.
inline long resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace somnara::bench
