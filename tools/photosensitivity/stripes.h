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
  // holds width * height values, row by row.
  double area(const std::vector<float>& luminance, int width, int height);

  // Light-dark pairs in the longest regular run along one line of values.
  int most_pairs(const std::vector<float>& line);

 private:
  // The most pairs of a run along `count` values `step` apart; calls
  // mark(first edge, last edge) for each run of more than the allowed pairs.
  template <typename Mark>
  int scan(const float* values, int count, int step, Mark mark);

  int pairs_above_;
  TransitionRule rule_;
  std::vector<int> edges_;
  std::vector<std::uint8_t> striped_;  // 1 where a run of too many pairs passes
};

}  // namespace somnara::photosensitivity
