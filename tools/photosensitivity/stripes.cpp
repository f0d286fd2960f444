#include "photosensitivity/stripes.h"

#include <algorithm>

namespace somnara::photosensitivity {
namespace {

constexpr int kBarWidthRatio = 3;

bool similar(int a, int b) { return a <= kBarWidthRatio * b && b <= kBarWidthRatio * a; }

}  // namespace

template <typename Mark>
int StripeFinder::scan(const float* values, int count, int step, Mark mark) {
  edges_.clear();
  TransitionTracker tracker;
  for (int i = 0; i < count; ++i) {
    if (tracker.step({values[static_cast<std::size_t>(i) * step], false}, rule_) != 0) edges_.push_back(i);
  }
  int most = 0;
  // Runs of edges; k edges bound k + 1 bars, (k + 1) / 2 light-dark pairs.
  auto close = [&](std::size_t first, std::size_t last) {
    const int pairs = static_cast<int>(last - first + 2) / 2;
    most = std::max(most, pairs);
    if (pairs > pairs_above_) mark(edges_[first], edges_[last]);
  };
  std::size_t first = 0;
  for (std::size_t i = 1; i < edges_.size(); ++i) {
    // Bar i lies between edges i-1 and i; compare it with the last bar of its colour.
    if (i >= first + 3 && !similar(edges_[i] - edges_[i - 1], edges_[i - 2] - edges_[i - 3])) {
      close(first, i - 1);
      first = i;
    }
  }
  if (!edges_.empty()) close(first, edges_.size() - 1);
  return most;
}

int StripeFinder::most_pairs(const std::vector<float>& line) {
  return scan(line.data(), static_cast<int>(line.size()), 1, [](int, int) {});
}

double StripeFinder::area(const std::vector<float>& luminance, int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * height;
  striped_.assign(count, 0);
  // Every run of more than the allowed pairs marks its span, across the
  // rows and down the columns; the pattern area is all that is marked.
  auto mark = [this](std::size_t at, std::size_t step, int from, int to) {
    for (int i = from; i <= to; ++i) striped_[at + static_cast<std::size_t>(i) * step] = 1;
  };
  for (int y = 0; y < height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width;
    scan(&luminance[at], width, 1, [&](int from, int to) { mark(at, 1, from, to); });
  }
  for (int x = 0; x < width; ++x) {
    scan(&luminance[x], height, width, [&](int from, int to) { mark(x, width, from, to); });
  }
  std::size_t patterned = 0;
  for (const std::uint8_t s : striped_) patterned += s;
  return count == 0 ? 0.0 : static_cast<double>(patterned) / static_cast<double>(count);
}

}  // namespace somnara::photosensitivity
