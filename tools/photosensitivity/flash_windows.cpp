#include "photosensitivity/flash_windows.h"

#include <algorithm>

namespace somnara::photosensitivity {
namespace {

// Placements from 0 to the last that fits, `stride` apart, always including the last.
std::vector<int> placements(int grid, int window, int stride) {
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
  shape_.columns = std::clamp(shape_.columns, 1, grid_columns);
  shape_.rows = std::clamp(shape_.rows, 1, grid_rows);
  shape_.stride = std::max(1, shape_.stride);
  std::vector<double> pixels;
  integrate(cell_pixels, pixels);
  for (int y : placements(grid_rows, shape_.rows, shape_.stride)) {
    for (int x : placements(grid_columns, shape_.columns, shape_.stride)) {
      Window w;
      w.x = x;
      w.y = y;
      w.pixels = sum(pixels, w);
      windows_.push_back(w);
    }
  }
}

void FlashWindows::integrate(const std::vector<float>& cells, std::vector<double>& integral) const {
  const int stride = grid_columns_ + 1;
  integral.assign(static_cast<std::size_t>(stride) * (grid_rows_ + 1), 0.0);
  for (int y = 0; y < grid_rows_; ++y) {
    double row = 0;
    for (int x = 0; x < grid_columns_; ++x) {
      row += cells[static_cast<std::size_t>(y) * grid_columns_ + x];
      integral[static_cast<std::size_t>(y + 1) * stride + x + 1] =
          integral[static_cast<std::size_t>(y) * stride + x + 1] + row;
    }
  }
}

double FlashWindows::sum(const std::vector<double>& integral, const Window& w) const {
  const std::size_t stride = grid_columns_ + 1;
  const std::size_t x0 = w.x, y0 = w.y, x1 = w.x + shape_.columns, y1 = w.y + shape_.rows;
  return integral[y1 * stride + x1] - integral[y0 * stride + x1] - integral[y1 * stride + x0] +
         integral[y0 * stride + x0];
}

FlashWindows::Result FlashWindows::add(const std::vector<float>& rising, const std::vector<float>& falling,
                                       double seconds) {
  integrate(rising, rising_sum_);
  integrate(falling, falling_sum_);
  Result result;
  for (Window& w : windows_) {
    const double up = sum(rising_sum_, w) / w.pixels;
    const double down = sum(falling_sum_, w) / w.pixels;
    result.area = std::max({result.area, up, down});
    int direction = 0;
    if (up > area_fraction_ && w.last_direction != 1) direction = 1;
    if (down > area_fraction_ && w.last_direction != -1 && (direction == 0 || down > up)) direction = -1;
    if (direction != 0) {
      w.last_direction = direction;
      w.times.push_back(seconds);
    }
    while (!w.times.empty() && seconds - w.times.front() >= kSecond) w.times.pop_front();
    result.transitions = std::max(result.transitions, static_cast<int>(w.times.size()));
  }
  return result;
}

}  // namespace somnara::photosensitivity
