// Placeholder until the SDL backend lands.
#include "services/platform/sdl_platform.h"

#include <stdexcept>

namespace somnara {
std::unique_ptr<Platform> make_sdl_platform(const SdlOptions&) { throw std::runtime_error("no SDL backend yet"); }
}  // namespace somnara
