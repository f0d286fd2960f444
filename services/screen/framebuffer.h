// The VGA screen as a plain buffer of 0x00RRGGBB pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace somnara {

using Pixel = std::uint32_t;

// Keeps the low eight bits of each part, so 256 turns into 0 instead of spilling into the next
// channel.
constexpr Pixel rgb(int r, int g, int b) {
  return (static_cast<Pixel>(r & 255) << 16) | (static_cast<Pixel>(g & 255) << 8) | static_cast<Pixel>(b & 255);
}

// Rows follow each other without gaps: at width 640, point (3, 2) is pixels[1283]. Changing width
// or height alone breaks this indexing.
struct Framebuffer {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Framebuffer() = default;
  Framebuffer(int w, int h, Pixel fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  // Does not check the point; callers must keep it inside, for instance with contains.
  Pixel& at(int x, int y) {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  Pixel at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

}  // namespace somnara
