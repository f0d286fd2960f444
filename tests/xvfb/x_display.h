// The X display as the real-window tests see it from outside the program:
// a screenshot of the whole display, where a window lies, and xdotool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/screen/framebuffer.h"

namespace somnara::xtest {

struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;  // red, green, blue per pixel
  Pixel at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return rgb(bytes[i], bytes[i + 1], bytes[i + 2]);
  }
};

// The root window through xwd and xwdtopnm; nullopt when that fails.
std::optional<Screenshot> take_screenshot();

struct WindowGeometry {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;
};

// The visible window with this exact title, as the X server places it;
// waits up to 10 s for it to show.
std::optional<WindowGeometry> find_window(const std::string& title);

// Runs an xdotool command line (arguments after "xdotool"); true on success.
bool xdotool(const std::string& args);

}  // namespace somnara::xtest
