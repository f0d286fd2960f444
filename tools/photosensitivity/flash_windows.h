// Counts flashes in areas of the screen: every placement of a window (the
// 10 degree field, or the whole screen) keeps its own series of transitions.
// A window makes a transition when more than the area limit of it has just
// changed the same way, and its transitions in the last second give the
// flashes there (a flash being two opposing transitions).
#pragma once

#include <cstdint>
#include <vector>

namespace somnara::photosensitivity {

struct WindowShape {
  int columns = 0;  // cells across
  int rows = 0;
  int stride = 1;  // cells between placements
};

class FlashWindows {
 public:
  // `cell_pixels` is the grid's pixels a cell; `area_fraction` the share of
  // a window that must change together.
  FlashWindows(int grid_columns, int grid_rows, const std::vector<float>& cell_pixels, WindowShape shape,
               double area_fraction);

  struct Result {
    int transitions = 0;  // the most any window made in the second up to now
    double area = 0;      // the largest share of any window that changed together
  };
  // `rising` and `falling` hold, per cell, its pixels when its latest
  // transition (still concurrent with this frame) was a rise or a fall, else
  // 0; `cells` lists every cell where either may be non-zero. Pixel counts
  // are whole numbers, so their sums come out the same in any order.
  Result add(const std::vector<float>& rising, const std::vector<float>& falling,
             const std::vector<std::uint32_t>& cells, double seconds);

 private:
  struct Window {
    int x = 0, y = 0;
    double pixels = 0;
    int last_direction = 0;
    std::vector<double> times;
  };
  // Cells [x0, x1) x [y0, y1) of the grid.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  static Box intersect(const Box& a, const Box& b);
  // The sum over `box`, which lies in `over`, of the integral of the cells of `over`.
  static double sum(const std::vector<double>& integral, const Box& over, const Box& box);
  void integrate(const std::vector<float>& cells, const Box& over, std::vector<double>& integral) const;

  int grid_columns_;
  int grid_rows_;
  WindowShape shape_;
  double area_fraction_;
  std::vector<Window> windows_;
  std::vector<double> rising_sum_;
  std::vector<double> falling_sum_;
};

}  // namespace somnara::photosensitivity
