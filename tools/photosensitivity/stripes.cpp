#include "photosensitivity/stripes.h"

#include <algorithm>

namespace somnara::photosensitivity {
namespace {

constexpr int kBarWidthRatio = 3;
// Fewer pairs than this along a line is an edge or a bar, not a stripe.
constexpr int kTexturePairs = 2;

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
    if (pairs >= kTexturePairs) mark(edges_[first], edges_[last], pairs);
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
  return scan(line.data(), static_cast<int>(line.size()), 1, [](int, int, int) {});
}

double StripeFinder::area(const std::vector<float>& luminance, int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * height;
  pairs_.assign(count, 0);
  // Runs of two pairs or more mark their span with their pair count.
  auto mark = [this](std::size_t at, std::size_t step, int from, int to, int pairs) {
    for (int i = from; i <= to; ++i) {
      std::uint8_t& p = pairs_[at + static_cast<std::size_t>(i) * step];
      p = static_cast<std::uint8_t>(std::max<int>(p, std::min(pairs, 255)));
    }
  };
  for (int y = 0; y < height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width;
    scan(&luminance[at], width, 1, [&](int from, int to, int pairs) { mark(at, 1, from, to, pairs); });
  }
  for (int x = 0; x < width; ++x) {
    scan(&luminance[x], height, width, [&](int from, int to, int pairs) { mark(x, width, from, to, pairs); });
  }
  // A striped region is one pattern: it has as many pairs as any line across it.
  std::size_t patterned = 0;
  label_.assign(count, 0);
  std::vector<std::size_t> stack, region;
  for (std::size_t seed = 0; seed < count; ++seed) {
    if (pairs_[seed] == 0 || label_[seed]) continue;
    int most = 0;
    region.clear();
    stack.push_back(seed);
    label_[seed] = 1;
    while (!stack.empty()) {
      const std::size_t c = stack.back();
      stack.pop_back();
      region.push_back(c);
      most = std::max<int>(most, pairs_[c]);
      const int x = static_cast<int>(c % width), y = static_cast<int>(c / width);
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const std::size_t n = static_cast<std::size_t>(ny) * width + nx;
        if (pairs_[n] != 0 && !label_[n]) {
          label_[n] = 1;
          stack.push_back(n);
        }
      }
    }
    if (most > pairs_above_) patterned += region.size();
  }
  return count == 0 ? 0.0 : static_cast<double>(patterned) / static_cast<double>(count);
}

}  // namespace somnara::photosensitivity
