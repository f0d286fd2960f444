// Where the SDL backend shows the 640 x 480 screen in a window of a given
// size: the largest scale that keeps its shape, in whole steps from twice
// the size on, centred between black bars.
#pragma once

#include <algorithm>
#include <cmath>

namespace somnara::xtest {

struct View {
  int x, y, width, height;  // the picture inside the window
  double scale;
  bool whole;
};

inline View expected_view(int window_w, int window_h) {
  double s = std::min(window_w / 640.0, window_h / 480.0);
  const bool whole = s >= 2;
  if (whole) s = std::floor(s);
  const int w = static_cast<int>(std::floor(640 * s)), h = static_cast<int>(std::floor(480 * s));
  return {(window_w - w) / 2, (window_h - h) / 2, w, h, s, whole};
}

}  // namespace somnara::xtest
