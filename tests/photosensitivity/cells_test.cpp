// The cell grid is averaged again only where the picture changed: after
// every picture of a stream it must hold what a fresh grid holds, and list
// exactly the cells whose values moved.
#include "photosensitivity/cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace somnara::photosensitivity {
namespace {

bool same(SignalPoint a, SignalPoint b) { return a.value == b.value && a.saturated == b.saturated; }

TEST(CellGrid, RefilledOnlyWhereThePictureChangedAsAFreshGridWouldBe) {
  // Odd sizes: the last column and row of cells have fewer pixels.
  RgbFrame frame(37, 23);
  std::mt19937 random(9);
  CellGrid kept, before;
  for (int n = 0; n < 60; ++n) {
    // A few rectangles of one colour; now and then a repeated picture, or
    // a change of a single byte that leaves the cell's value as it was.
    const int rectangles = n % 10 == 3 ? 0 : 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < rectangles; ++k) {
      const int x0 = static_cast<int>(random() % 37), y0 = static_cast<int>(random() % 23);
      const int x1 = std::min(37, x0 + 1 + static_cast<int>(random() % 9));
      const int y1 = std::min(23, y0 + 1 + static_cast<int>(random() % 9));
      const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(random() % 4 * 85),
                                   static_cast<std::uint8_t>(random() % 2 * 40), 0};
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) std::copy(rgb, rgb + 3, &frame.rgb[(static_cast<std::size_t>(y) * 37 + x) * 3]);
      }
    }
    average_cells(frame, 320.0f, 0.8f, kept);
    CellGrid fresh;
    average_cells(frame, 320.0f, 0.8f, fresh);
    ASSERT_EQ(kept.luminance, fresh.luminance) << "picture " << n;
    ASSERT_EQ(kept.pixels, fresh.pixels);
    std::vector<std::uint32_t> moved;
    for (std::uint32_t c = 0; c < fresh.luminance.size(); ++c) {
      ASSERT_TRUE(same(kept.red[c], fresh.red[c])) << "picture " << n << ", cell " << c;
      if (n == 0 || before.luminance[c] != fresh.luminance[c] || !same(before.red[c], fresh.red[c])) {
        moved.push_back(c);
      }
    }
    std::vector<std::uint32_t> listed = kept.changed;
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed, moved) << "picture " << n;
    before = fresh;
  }
}

}  // namespace
}  // namespace somnara::photosensitivity
