// Colour management for pictures that carry an ICC profile: their pixels are
// converted from the profile's colour space to the display's (sRGB).
#pragma once

#include <cstdint>
#include <span>

#include "services/pictures/pixel_image.h"

namespace somnara {

// `intent` is the rendering intent as a BMP header stores it (1 business,
// 2 graphics, 4 images, 8 absolute colorimetric). A profile that cannot be
// read, or is not an RGB profile, leaves the pixels as they are.
void apply_colour_profile(PixelImage& image, std::span<const std::uint8_t> profile, std::uint32_t intent);

}  // namespace somnara
