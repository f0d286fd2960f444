/*
 * Converts 8-bit sRGB levels to linear light with one formula, computed directly for single values
 * and tabulated once for bulk use.
 */
#include "photosensitivity/luminance.h"

#include <array>
#include <cmath>

namespace somnara::photosensitivity {
namespace {

double linear(int level) {
  const double c = level / 255.0;
  // Level 10 (0.0392) is the last on the straight part; 11 (0.0431) takes the power curve.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

const std::array<float, 256>& linear_table() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<float>(linear(i));
    return t;
  }();
  return table;
}

double linear_from_srgb(std::uint8_t value) { return linear(value); }

double relative_luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0.2126 * linear_from_srgb(r) + 0.7152 * linear_from_srgb(g) + 0.0722 * linear_from_srgb(b);
}

}  // namespace somnara::photosensitivity
