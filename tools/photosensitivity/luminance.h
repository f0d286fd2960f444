// sRGB to linear light and relative luminance (IEC 61966-2-1, as the WCAG
// "relative luminance" definition gives it).
#pragma once

#include <array>
#include <cstdint>

namespace somnara::photosensitivity {

// The linear values of all 256 levels, for loops over whole frames.
const std::array<float, 256>& linear_table();

// The linear value (0..1) of an 8-bit sRGB channel.
double linear_from_srgb(std::uint8_t value);

// 0.2126 R + 0.7152 G + 0.0722 B on linear values.
double relative_luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace somnara::photosensitivity
