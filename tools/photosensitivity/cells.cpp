#include "photosensitivity/cells.h"

#include <algorithm>
#include <array>

#include "photosensitivity/luminance.h"

namespace somnara::photosensitivity {

void average_cells(const RgbFrame& frame, float red_scale, float red_ratio, CellGrid& grid) {
  grid.columns = (frame.width + grid.cell - 1) / grid.cell;
  grid.rows = (frame.height + grid.cell - 1) / grid.cell;
  const std::size_t count = static_cast<std::size_t>(grid.columns) * grid.rows;
  const std::array<float, 256>& linear = linear_table();
  std::vector<float>& sums = grid.sums;
  sums.assign(count * 3, 0.0f);
  grid.pixels.assign(count, 0.0f);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint8_t* p = &frame.rgb[static_cast<std::size_t>(y) * frame.width * 3];
    const std::size_t row = static_cast<std::size_t>(y / grid.cell) * grid.columns;
    for (int x = 0; x < frame.width; ++x, p += 3) {
      const std::size_t c = row + x / grid.cell;
      sums[c * 3] += linear[p[0]];
      sums[c * 3 + 1] += linear[p[1]];
      sums[c * 3 + 2] += linear[p[2]];
      grid.pixels[c] += 1.0f;
    }
  }
  grid.luminance.resize(count);
  grid.red.resize(count);
  for (std::size_t c = 0; c < count; ++c) {
    const double n = grid.pixels[c];
    const double r = sums[c * 3] / n, g = sums[c * 3 + 1] / n, b = sums[c * 3 + 2] / n;
    grid.luminance[c] = static_cast<float>(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double total = r + g + b;
    grid.red[c] = {static_cast<float>(std::max(0.0, r - g - b) * red_scale), total > 0 && r / total >= red_ratio};
  }
}

}  // namespace somnara::photosensitivity
