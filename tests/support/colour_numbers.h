// What the colour numbers 0 to 15 show in a newly opened window: the sixteen
// colours of a 16-colour display, written out here so that a test does not
// take them from the services' own table.
#pragma once

#include <array>

#include "services/screen/framebuffer.h"

namespace somnara::testing {

inline constexpr std::array<Pixel, 16> kColourNumbers = {
    rgb(0, 0, 0),     rgb(128, 0, 0),     rgb(0, 128, 0),     rgb(128, 128, 0),   rgb(0, 0, 128), rgb(128, 0, 128),
    rgb(0, 128, 128), rgb(192, 192, 192), rgb(128, 128, 128), rgb(255, 0, 0),     rgb(0, 255, 0), rgb(255, 255, 0),
    rgb(0, 0, 255),   rgb(255, 0, 255),   rgb(0, 255, 255),   rgb(255, 255, 255),
};

inline Pixel colour_number(int n) { return kColourNumbers[static_cast<std::size_t>(n)]; }

}  // namespace somnara::testing
