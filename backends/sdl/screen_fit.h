// Where the virtual screen lies in the window and how its pixels are
// enlarged: pure arithmetic on sizes, so that the drawing and the mapping of
// mouse positions back onto the screen agree.
#pragma once

namespace somnara {

// How the SDL backend scales the virtual screen into its window.
enum class ScaleMode {
  // Whole-number steps from twice the size on; below that, the largest
  // size that fits, every screen pixel kept the same size within one
  // blended edge pixel.
  sharp,
  // Whole-number steps only, with wider black bars.
  integer,
};

// How the screen's pixels are carried into the window.
enum class ScaleFilter {
  exact,   // a whole number of window pixels per screen pixel
  sharp,   // enlarged by a fraction: solid pixels, one blended pixel at each edge
  shrink,  // the window is smaller than the screen: smoothed down
};

struct ScreenFit {
  int x = 0, y = 0;           // top left of the screen in the window
  int width = 0, height = 0;  // its size there; the rest is black bars
  ScaleFilter filter = ScaleFilter::exact;
};

// The largest fit of a screen of screen_w x screen_h into a window (output)
// of out_w x out_h with the screen's shape kept, centred.
ScreenFit fit_screen(int out_w, int out_h, int screen_w, int screen_h, ScaleMode mode);

// The screen pixel (column or row) that window pixel `pos` shows along one
// axis where the screen starts at `start` and spans `span` window pixels for
// `count` screen pixels; outside the screen it lies below 0 or at count and
// beyond.
int window_to_screen(int pos, int start, int span, int count);

}  // namespace somnara
