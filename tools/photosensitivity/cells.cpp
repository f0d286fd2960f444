/*
 * Averages each frame into square cells in linear light and records in grid.changed which cells
 * came out different. average_cells sizes the grid, compares each band of rows with the copy in
 * last_rgb, marks the cells with differing bytes and averages those alone. The grid carries the
 * state from call to call, so successive frames must be given the same one. The red scale and
 * ratio are not compared, so a new value reaches a cell only once its bytes change.
 */
#include "photosensitivity/cells.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "photosensitivity/luminance.h"

namespace somnara::photosensitivity {
namespace {

// Sizes the grid for the frame; true when it was not sized so before.
bool size_grid(const RgbFrame& frame, CellGrid& grid) {
  // Rounds up so that leftover pixels get a cell of their own: 641 pixels at 2 a cell make 321
  // columns, the last one pixel wide.
  const int columns = (frame.width + grid.cell - 1) / grid.cell;
  const int rows = (frame.height + grid.cell - 1) / grid.cell;
  const std::size_t count = static_cast<std::size_t>(columns) * rows;
  // The byte count is compared too because widths 639 and 640 both give 320 columns.
  if (columns == grid.columns && rows == grid.rows && grid.last_rgb.size() == frame.rgb.size()) return false;
  grid.columns = columns;
  grid.rows = rows;
  grid.luminance.assign(count, 0.0f);
  grid.red.assign(count, {});
  grid.chromaticity.assign(count, {});
  grid.pixels.assign(count, 0.0f);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      // Counted pixel by pixel, so a cell cut off by the edge is later divided by the pixels it
      // really has.
      grid.pixels[static_cast<std::size_t>(y / grid.cell) * columns + x / grid.cell] += 1.0f;
    }
  }
  grid.last_rgb = frame.rgb;
  return true;
}

// Marks the cells whose bytes in one row differ from the frame before,
// eight bytes at a time (a cell or two more at most), and takes the new
// bytes into `before`.
void mark_changes(const std::uint8_t* now, std::uint8_t* before, std::size_t n, std::size_t cell_bytes,
                  std::vector<std::uint8_t>& changed) {
  std::size_t at = 0;
  for (; at + 8 <= n; at += 8) {
    std::uint64_t a, b;
    std::memcpy(&a, now + at, 8);
    std::memcpy(&b, before + at, 8);
    if (a == b) continue;
    std::memcpy(before + at, &a, 8);
    // A word can straddle cells: with 6-byte cells, the one at byte 8 covers bytes 8 to 15 and
    // marks cells 1 and 2, even if one byte differs. Marking too many costs only time, as
    // average_cell compares the results.
    for (std::size_t c = at / cell_bytes; c <= (at + 7) / cell_bytes; ++c) changed[c] = 1;
  }
  for (; at < n; ++at) {
    if (now[at] == before[at]) continue;
    before[at] = now[at];
    changed[at / cell_bytes] = 1;
  }
}

// sRGB's linear primaries (D65) to CIE XYZ, then to u', v'.
Chromaticity chromaticity_of(double r, double g, double b) {
  const double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
  const double d = x + 15 * y + 3 * z;
  const double total = r + g + b;
  // Also keeps both divisions below from dividing by zero. Pure red (1, 0, 0) gives d = 3.659, so
  // u' is about 0.451, v' about 0.523 and the share 1.
  if (d <= 1e-9) return {0.1978f, 0.4683f, 0.0f};  // black: the white point's place
  return {static_cast<float>(4 * x / d), static_cast<float>(9 * y / d), static_cast<float>(r / total)};
}

// Averages one cell, its pixels summed row by row.
void average_cell(const RgbFrame& frame, int cx, int cy, float red_scale, float red_ratio, CellGrid& grid, bool fresh) {
  const std::array<float, 256>& linear = linear_table();
  const int x0 = cx * grid.cell, x1 = std::min(x0 + grid.cell, frame.width);
  const int y0 = cy * grid.cell, y1 = std::min(y0 + grid.cell, frame.height);
  const std::size_t row_bytes = static_cast<std::size_t>(frame.width) * 3;
  float sum_r = 0, sum_g = 0, sum_b = 0;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* p = &frame.rgb[y * row_bytes + static_cast<std::size_t>(x0) * 3];
    for (int x = x0; x < x1; ++x, p += 3) {
      sum_r += linear[p[0]];
      sum_g += linear[p[1]];
      sum_b += linear[p[2]];
    }
  }
  const std::size_t c = static_cast<std::size_t>(cy) * grid.columns + cx;
  const double n = grid.pixels[c];
  const double r = sum_r / n, g = sum_g / n, b = sum_b / n;
  const float luminance = static_cast<float>(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const double total = r + g + b;
  // For r 0.5, g 0.05 and b 0.05 the value is 0.4 times the scale and the share 0.5 / 0.6, about
  // 0.83. The test for a positive total keeps black from dividing zero by zero.
  const SignalPoint red{static_cast<float>(std::max(0.0, r - g - b) * red_scale), total > 0 && r / total >= red_ratio};
  const Chromaticity chromaticity = chromaticity_of(r, g, b);
  // Changed bytes can still average to the same figures, and such a cell is not listed. On a fresh
  // grid every cell is, even a black one that equals the zeros it was sized with.
  if (fresh || luminance != grid.luminance[c] || red.value != grid.red[c].value ||
      red.saturated != grid.red[c].saturated || !(chromaticity == grid.chromaticity[c])) {
    grid.luminance[c] = luminance;
    grid.red[c] = red;
    grid.chromaticity[c] = chromaticity;
    grid.changed.push_back(static_cast<std::uint32_t>(c));
  }
}

}  // namespace

void average_cells(const RgbFrame& frame, float red_scale, float red_ratio, CellGrid& grid) {
  const bool fresh = size_grid(frame, grid);
  grid.changed.clear();
  const std::size_t row_bytes = static_cast<std::size_t>(frame.width) * 3;
  const std::size_t cell_bytes = static_cast<std::size_t>(grid.cell) * 3;
  std::vector<std::uint8_t> changed;  // the cells of a row to average again
  for (int cy = 0; cy < grid.rows; ++cy) {
    const int y0 = cy * grid.cell, y1 = std::min(y0 + grid.cell, frame.height);
    const std::uint8_t* now = &frame.rgb[y0 * row_bytes];
    std::uint8_t* before = &grid.last_rgb[y0 * row_bytes];
    const std::size_t bytes = (y1 - y0) * row_bytes;
    // One comparison dismisses a whole band of cells when nothing in it moved.
    if (!fresh && std::memcmp(now, before, bytes) == 0) continue;
    // On a fresh grid last_rgb already equals the frame, so comparing would find nothing; every
    // cell is marked instead.
    changed.assign(grid.columns, fresh ? 1 : 0);
    for (std::size_t at = 0; !fresh && at < bytes; at += row_bytes) {
      mark_changes(now + at, before + at, row_bytes, cell_bytes, changed);
    }
    for (int cx = 0; cx < grid.columns; ++cx) {
      if (changed[cx]) average_cell(frame, cx, cy, red_scale, red_ratio, grid, fresh);
    }
  }
}

}  // namespace somnara::photosensitivity
