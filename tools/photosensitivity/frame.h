// One picture of the stream under analysis: 8-bit sRGB, three bytes a pixel,
// rows top to bottom.
#pragma once

#include <cstdint>
#include <vector>

namespace somnara::photosensitivity {

struct RgbFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3

  RgbFrame() = default;
  RgbFrame(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {}
};

}  // namespace somnara::photosensitivity
