// The frame averaged over small square cells, in linear light. Cells are
// smaller than the 0.1 degree under which the flash texts exempt fine
// balanced patterns (2 pixels on a 640 pixel wide screen, about 0.09
// degree with the 341-pixel 10 degree field of a 1024-wide screen), so the
// average only merges detail the texts do not count.
#pragma once

#include <cstdint>
#include <vector>

#include "photosensitivity/frame.h"
#include "photosensitivity/transitions.h"

namespace somnara::photosensitivity {

// A colour's place in the CIE 1976 UCS diagram (black takes the white
// point's), and its share of red, R/(R+G+B) in linear light.
struct Chromaticity {
  float u = 0, v = 0;
  float red_share = 0;
  bool operator==(const Chromaticity&) const = default;
};

struct CellGrid {
  int cell = 2;  // pixels on a side
  int columns = 0;
  int rows = 0;
  std::vector<float> luminance;  // relative luminance
  std::vector<SignalPoint> red;  // max(0, R-G-B) x scale, and saturation
  std::vector<Chromaticity> chromaticity;
  std::vector<float> pixels;  // pixels in each cell (edge cells have fewer)
  // The cells whose luminance, red or chromaticity differ from the fill before (all of
  // them on the first): most frames of a program change only a little.
  std::vector<std::uint32_t> changed;
  std::vector<std::uint8_t> last_rgb;  // scratch: the frame of the fill before
};

// Fills the grid from the frame (sized on first use), working only on the
// cells whose pixels changed since the fill before.
void average_cells(const RgbFrame& frame, float red_scale, float red_ratio, CellGrid& grid);

}  // namespace somnara::photosensitivity
