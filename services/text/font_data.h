// The font's glyphs as tools/font/make_font took them from the bitmap font
// at build time (the definitions are generated into the build folder).
#pragma once

#include <cstdint>

namespace somnara::font_data {

struct Metrics {
  int height;     // ink box height of a line
  int line_skip;  // line distance
};

struct Cell {
  int advance;        // pen advance in pixels
  int left;           // mask x offset from the pen position
  int width;          // mask width; 0: the glyph has no mask
  std::uint32_t ink;  // first byte of its mask in kInk
};

extern const Metrics kMetrics;
extern const Cell kCells[256];
// Each mask is width x height pixels row by row, one bit a pixel, most
// significant bit first, padded to whole bytes.
extern const std::uint8_t kInk[];

}  // namespace somnara::font_data
