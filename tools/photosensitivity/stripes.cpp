#include "photosensitivity/stripes.h"

#include <algorithm>
#include <cstring>

namespace somnara::photosensitivity {
namespace {

constexpr int kBarWidthRatio = 3;

bool similar(int a, int b) { return a <= kBarWidthRatio * b && b <= kBarWidthRatio * a; }

}  // namespace

void StripeFinder::update_edges(const float* values, int count, int step, const std::vector<int>& changed,
                                std::vector<Edge>& edges) {
  auto at = [&](int i) { return SignalPoint{values[static_cast<std::size_t>(i) * step], false}; };
  // Right after an edge the tracker keeps only that edge's value and
  // direction: the walk before holds up to the last edge before a changed
  // place, and again from the first edge past it that both walks make.
  fresh_.clear();
  auto before = edges.begin();
  std::size_t next = 0;  // the first changed place not walked over
  while (next < changed.size()) {
    const int start = changed[next];
    while (before != edges.end() && before->at < start) fresh_.push_back(*before++);
    TransitionTracker tracker;
    int i = 0;
    if (!fresh_.empty()) {
      tracker = TransitionTracker::after(at(fresh_.back().at), fresh_.back().direction);
      i = fresh_.back().at + 1;
    }
    bool met = false;
    for (; i < count && !met; ++i) {
      while (next < changed.size() && changed[next] <= i) ++next;
      const int direction = tracker.step(at(i), rule_);
      if (direction == 0) continue;
      if (i > start && changed[next - 1] != i) {
        while (before != edges.end() && before->at < i) ++before;
        met = before != edges.end() && before->at == i && before->direction == direction;
        if (met) ++before;
      }
      fresh_.push_back({i, direction});
    }
    if (!met) break;  // walked to the end
    if (next == changed.size()) fresh_.insert(fresh_.end(), before, edges.end());
  }
  edges.swap(fresh_);
}

template <typename Mark>
int StripeFinder::runs(const std::vector<Edge>& edges, Mark mark) {
  int most = 0;
  // Runs of edges; k edges bound k + 1 bars, (k + 1) / 2 light-dark pairs.
  auto close = [&](std::size_t first, std::size_t last) {
    const int pairs = static_cast<int>(last - first + 2) / 2;
    most = std::max(most, pairs);
    if (pairs > pairs_above_) mark(edges[first].at, edges[last].at, pairs);
  };
  std::size_t first = 0;
  for (std::size_t i = 1; i < edges.size(); ++i) {
    // Bar i lies between edges i-1 and i; compare it with the last bar of its colour.
    if (i >= first + 3 && !similar(edges[i].at - edges[i - 1].at, edges[i - 2].at - edges[i - 3].at)) {
      close(first, i - 1);
      first = i;
    }
  }
  if (!edges.empty()) close(first, edges.size() - 1);
  return most;
}

int StripeFinder::most_pairs(const std::vector<float>& line) {
  std::vector<Edge> edges;
  update_edges(line.data(), static_cast<int>(line.size()), 1, {0}, edges);
  return runs(edges, [](int, int, int) {});
}

bool StripeFinder::find_changes(const std::vector<float>& luminance, int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * height;
  if (last_.size() != count || last_width_ != width) {
    last_ = luminance;
    last_width_ = width;
    rows_.assign(height, {{0}, {}});
    columns_.assign(width, {{0}, {}});
    row_pairs_.assign(count, 0);
    column_pairs_.assign(count, 0);
    return true;
  }
  for (Line& line : rows_) line.changed.clear();
  for (Line& line : columns_) line.changed.clear();
  bool any = false;
  for (int y = 0; y < height; ++y) {
    const float* now = &luminance[static_cast<std::size_t>(y) * width];
    float* before = &last_[static_cast<std::size_t>(y) * width];
    if (std::memcmp(now, before, sizeof(float) * width) == 0) continue;
    any = true;
    for (int x = 0; x < width; ++x) {
      if (now[x] == before[x]) continue;
      before[x] = now[x];
      rows_[y].changed.push_back(x);
      columns_[x].changed.push_back(y);
    }
  }
  return any;
}

double StripeFinder::area(const std::vector<float>& luminance, int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * height;
  if (count == 0) return 0.0;
  if (!find_changes(luminance, width, height)) return last_area_;
  // Runs of more than the allowed pairs mark their span. (The
  // loops work through plain pointers: a byte store through a member
  // vector would make the compiler read the vector again each time.)
  auto mark = [](std::uint8_t* most, std::size_t step, int from, int to, int pairs) {
    const auto capped = static_cast<std::uint8_t>(std::min(pairs, 255));
    for (int i = from; i <= to; ++i) {
      std::uint8_t& p = most[static_cast<std::size_t>(i) * step];
      p = std::max(p, capped);
    }
  };
  std::uint8_t* const row_pairs = row_pairs_.data();
  std::uint8_t* const column_pairs = column_pairs_.data();
  for (int y = 0; y < height; ++y) {
    Line& row = rows_[y];
    if (row.changed.empty()) continue;
    const std::size_t at = static_cast<std::size_t>(y) * width;
    update_edges(&luminance[at], width, 1, row.changed, row.edges);
    std::fill_n(row_pairs + at, width, 0);
    runs(row.edges, [&](int from, int to, int pairs) { mark(row_pairs + at, 1, from, to, pairs); });
  }
  for (int x = 0; x < width; ++x) {
    Line& column = columns_[x];
    if (column.changed.empty()) continue;
    update_edges(&luminance[x], height, width, column.changed, column.edges);
    for (int y = 0; y < height; ++y) column_pairs[static_cast<std::size_t>(y) * width + x] = 0;
    runs(column.edges, [&](int from, int to, int pairs) { mark(column_pairs + x, width, from, to, pairs); });
  }
  // The pattern area: every place a run passes, across or down.
  std::size_t patterned = 0;
  for (std::size_t i = 0; i < count; ++i) patterned += (row_pairs[i] | column_pairs[i]) != 0;
  last_area_ = static_cast<double>(patterned) / static_cast<double>(count);
  return last_area_;
}

}  // namespace somnara::photosensitivity
