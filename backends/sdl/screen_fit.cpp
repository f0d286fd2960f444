#include "backends/sdl/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace somnara {

ScreenFit fit_screen(int out_w, int out_h, int screen_w, int screen_h, ScaleMode mode) {
  ScreenFit fit;
  if (out_w <= 0 || out_h <= 0 || screen_w <= 0 || screen_h <= 0) return fit;
  const double largest = std::min(static_cast<double>(out_w) / screen_w, static_cast<double>(out_h) / screen_h);
  // From twice the size on, the bars that whole steps leave are small next
  // to the picture; in integer mode they are taken at any size.
  const bool whole_steps = largest >= 1 && (mode == ScaleMode::integer || largest >= 2);
  const double scale = whole_steps ? std::floor(largest) : largest;
  fit.width = std::max(1, static_cast<int>(std::floor(screen_w * scale)));
  fit.height = std::max(1, static_cast<int>(std::floor(screen_h * scale)));
  fit.x = (out_w - fit.width) / 2;
  fit.y = (out_h - fit.height) / 2;
  if (fit.width % screen_w == 0 && fit.height % screen_h == 0 && fit.width / screen_w == fit.height / screen_h) {
    fit.filter = ScaleFilter::exact;
  } else {
    fit.filter = scale > 1 ? ScaleFilter::sharp : ScaleFilter::shrink;
  }
  return fit;
}

int window_to_screen(int pos, int start, int span, int count) {
  // The middle of the window pixel decides, as it does for the picture.
  return static_cast<int>(std::floor((pos - start + 0.5) * count / span));
}

}  // namespace somnara
