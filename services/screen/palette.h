// The sixteen colours of a 16-colour display, the stock brushes and the
// 8 x 8 fill patterns.
#pragma once

#include <array>
#include <cstdint>

#include "services/screen/framebuffer.h"

namespace somnara {

constexpr std::array<Pixel, 16> kStandardColours = {
    rgb(0, 0, 0),     rgb(128, 0, 0),     rgb(0, 128, 0),     rgb(128, 128, 0),   rgb(0, 0, 128), rgb(128, 0, 128),
    rgb(0, 128, 128), rgb(192, 192, 192), rgb(128, 128, 128), rgb(255, 0, 0),     rgb(0, 255, 0), rgb(255, 255, 0),
    rgb(0, 0, 255),   rgb(255, 0, 255),   rgb(0, 255, 255),   rgb(255, 255, 255),
};

constexpr Pixel kWhite = rgb(255, 255, 255);
constexpr Pixel kBlack = rgb(0, 0, 0);
constexpr Pixel kLightGrey = rgb(192, 192, 192);
constexpr Pixel kGrey = rgb(128, 128, 128);
constexpr Pixel kDarkGrey = rgb(64, 64, 64);

constexpr int kPatternCount = 37;
// Row 0 is the top; the most significant bit is the leftmost pixel.
// A clear bit shows the foreground colour, a set bit the background colour.
extern const std::array<std::array<std::uint8_t, 8>, kPatternCount> kFillPatterns;

}  // namespace somnara
