/*
 * Turns per-cell pixel counts of rises and falls into a share of each window, and keeps for each
 * window the times of its recent transitions. The constructor lays the windows out and totals
 * their pixels once through a summed-area table. Each call to add builds two more such tables,
 * limited to the cells that changed, so a window costs four lookups however large it is.
 * Directions and times persist between calls, so calls must come in time order.
 */
#include "photosensitivity/flash_windows.h"

#include <algorithm>

namespace somnara::photosensitivity {
namespace {

// Placements from 0 to the last that fits, `stride` apart, always including the last.
std::vector<int> placements(int grid, int window, int stride) {
  // With grid 10, window 4 and stride 4 this gives 0, 4, 6. The strict test in the loop keeps the
  // last placement from being listed twice, and a window as wide as the grid gives just 0.
  std::vector<int> at;
  for (int p = 0; p + window < grid; p += stride) at.push_back(p);
  at.push_back(grid - window);
  return at;
}

// Time stamps may carry rounding; a transition exactly one second old has left the window.
constexpr double kSecond = 1.0 - 1e-6;

}  // namespace

FlashWindows::FlashWindows(int grid_columns, int grid_rows, const std::vector<float>& cell_pixels, WindowShape shape,
                           double area_fraction)
    : grid_columns_(grid_columns), grid_rows_(grid_rows), shape_(shape), area_fraction_(area_fraction) {
  // A window larger than the grid shrinks to it, since placements would otherwise start at a
  // negative cell.
  shape_.columns = std::clamp(shape_.columns, 1, grid_columns);
  shape_.rows = std::clamp(shape_.rows, 1, grid_rows);
  // A stride of 0 would keep the loop in placements from ending.
  shape_.stride = std::max(1, shape_.stride);
  const Box grid{0, 0, grid_columns, grid_rows};
  std::vector<double> pixels;
  integrate(cell_pixels, grid, pixels);
  for (int y : placements(grid_rows, shape_.rows, shape_.stride)) {
    for (int x : placements(grid_columns, shape_.columns, shape_.stride)) {
      Window w;
      w.x = x;
      w.y = y;
      w.pixels = sum(pixels, grid, {x, y, x + shape_.columns, y + shape_.rows});
      windows_.push_back(w);
    }
  }
}

// The table has an extra row and column of zeros, so sum needs no special case at the edges. Cells
// 1 2 / 3 4 become 0 0 0 / 0 1 3 / 0 4 10.
void FlashWindows::integrate(const std::vector<float>& cells, const Box& over, std::vector<double>& integral) const {
  const int stride = over.x1 - over.x0 + 1;
  integral.resize(static_cast<std::size_t>(stride) * (over.y1 - over.y0 + 1));
  // The buffer is reused and resize keeps old values, so the zero row must be written again.
  std::fill_n(integral.begin(), stride, 0.0);
  for (int y = over.y0; y < over.y1; ++y) {
    const float* cell = &cells[static_cast<std::size_t>(y) * grid_columns_ + over.x0];
    const double* above = &integral[static_cast<std::size_t>(y - over.y0) * stride + 1];
    double* out = &integral[static_cast<std::size_t>(y - over.y0 + 1) * stride];
    double row = 0;
    *out++ = 0;
    for (int x = 0; x < stride - 1; ++x) {
      row += cell[x];
      out[x] = above[x] + row;
    }
  }
}

// Boxes that don't meet come out with a start at or past the end, which empty() reports.
FlashWindows::Box FlashWindows::intersect(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

double FlashWindows::sum(const std::vector<double>& integral, const Box& over, const Box& box) {
  const std::size_t stride = over.x1 - over.x0 + 1;
  const std::size_t x0 = box.x0 - over.x0, y0 = box.y0 - over.y0, x1 = box.x1 - over.x0, y1 = box.y1 - over.y0;
  // The strip above and the strip to the left are taken off, and their shared corner, removed
  // twice, is put back. In the example at integrate the last cell is 10 - 3 - 4 + 1 = 4.
  return integral[y1 * stride + x1] - integral[y0 * stride + x1] - integral[y1 * stride + x0] +
         integral[y0 * stride + x0];
}

FlashWindows::Result FlashWindows::add(const std::vector<float>& rising, const std::vector<float>& falling,
                                       const std::vector<std::uint32_t>& cells, double seconds) {
  // Only the box around the cells that changed needs summing: every window
  // outside it saw nothing change.
  Box changed{grid_columns_, grid_rows_, 0, 0};
  for (const std::uint32_t c : cells) {
    if (rising[c] == 0 && falling[c] == 0) continue;
    const int x = static_cast<int>(c % grid_columns_), y = static_cast<int>(c / grid_columns_);
    changed = {std::min(changed.x0, x), std::min(changed.y0, y), std::max(changed.x1, x + 1),
               std::max(changed.y1, y + 1)};
  }
  // One window over the whole grid: the listed cells are its sums.
  const bool whole = windows_.size() == 1;
  double whole_up = 0, whole_down = 0;
  if (whole) {
    for (const std::uint32_t c : cells) {
      whole_up += rising[c];
      whole_down += falling[c];
    }
  } else if (!changed.empty()) {
    integrate(rising, changed, rising_sum_);
    integrate(falling, changed, falling_sum_);
  }
  Result result;
  for (Window& w : windows_) {
    const Box inside = intersect({w.x, w.y, w.x + shape_.columns, w.y + shape_.rows}, changed);
    // A window with stored times goes on even when nothing changed in it, so that old times still
    // expire.
    if (inside.empty() && w.times.empty()) continue;
    double up = 0, down = 0;
    if (!inside.empty()) {
      up = (whole ? whole_up : sum(rising_sum_, changed, inside)) / w.pixels;
      down = (whole ? whole_down : sum(falling_sum_, changed, inside)) / w.pixels;
    }
    result.area = std::max({result.area, up, down});
    int direction = 0;
    if (up > area_fraction_ && w.last_direction != 1) direction = 1;
    // When both shares pass the limit the larger wins, and a tie stays a rise: 0.3 up and 0.4 down
    // against 0.25 gives -1, unless the last was already a fall.
    if (down > area_fraction_ && w.last_direction != -1 && (direction == 0 || down > up)) direction = -1;
    if (direction != 0) {
      // This outlives the times below, so a change that lasts over several frames counts once,
      // even after its time has expired.
      w.last_direction = direction;
      w.times.push_back(seconds);
    }
    // Times are stored in ascending order, so everything before the first recent one can go.
    const auto gone = std::find_if(w.times.begin(), w.times.end(), [&](double t) { return seconds - t < kSecond; });
    w.times.erase(w.times.begin(), gone);
    result.transitions = std::max(result.transitions, static_cast<int>(w.times.size()));
  }
  return result;
}

}  // namespace somnara::photosensitivity
