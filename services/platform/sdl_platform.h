// The platform of the real program: one SDL window showing the virtual
// screen scaled with its shape kept, SDL_mixer for samples and tones.
#pragma once

#include <memory>

#include "services/platform/platform.h"

namespace somnara {

struct SdlOptions {
  bool fullscreen = true;
};

// Throws std::runtime_error when no window can be made.
std::unique_ptr<Platform> make_sdl_platform(const SdlOptions& options = {});

}  // namespace somnara
