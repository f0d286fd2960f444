// Finds regular patterns: stripes of more than five light-dark pairs, in any
// orientation. Every row and every column of the cell grid is walked with the
// transition tracker (light and dark bars as far apart as a flash must be:
// 0.1 of white, the darker below 0.8); a run of bars whose widths change by no
// more than a factor of three from one bar of a colour to the next counts as
// one pattern, so stripes in perspective are found too. The span of every run
// of more than five pairs, across or down, is patterned. So the rings of a
// tunnel are one pattern wherever a line crosses six of them, while a line of
// text, a window's frame or a single ring around text are not: they cross a
// few edges, or irregular ones.
#pragma once

#include <cstdint>
#include <vector>

#include "photosensitivity/transitions.h"

namespace somnara::photosensitivity {

class StripeFinder {
 public:
  StripeFinder(int pairs_above, TransitionRule rule) : pairs_above_(pairs_above), rule_(rule) {}

  // The share of the picture (0..1) covered by stripe patterns; `luminance`
  // holds width * height values, row by row. Only the rows and columns that
  // changed since the call before are walked again.
  double area(const std::vector<float>& luminance, int width, int height);

  // Light-dark pairs in the longest regular run along one line of values.
  int most_pairs(const std::vector<float>& line);

 private:
  // An edge along a line: where a transition was, and its direction.
  struct Edge {
    int at;
    int direction;
  };
  // The edges along `count` values `step` apart, given those found before
  // and the places whose values changed since, in order.
  void update_edges(const float* values, int count, int step, const std::vector<int>& changed,
                    std::vector<Edge>& edges);
  // The most pairs of a run along the edges of a line; calls mark(first
  // edge, last edge, pairs) for each run of more than the allowed pairs.
  template <typename Mark>
  int runs(const std::vector<Edge>& edges, Mark mark);

  // Notes where rows and columns differ from the luminance of the call before.
  bool find_changes(const std::vector<float>& luminance, int width, int height);

  int pairs_above_;
  TransitionRule rule_;
  std::vector<Edge> fresh_;
  std::vector<float> last_;  // the luminance of the call before
  int last_width_ = 0;
  double last_area_ = 0;
  // A row or column: the places that changed since the call before, and its edges.
  struct Line {
    std::vector<int> changed;
    std::vector<Edge> edges;
  };
  std::vector<Line> rows_, columns_;
  // The most pairs of a run over each place along its row and along its
  // column (0 where no run of too many pairs passes).
  std::vector<std::uint8_t> row_pairs_, column_pairs_;
};

}  // namespace somnara::photosensitivity
