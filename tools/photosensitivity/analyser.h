// Checks a stream of frames against the flash and pattern limits of
// thresholds.h. Frames come one at a time with their time stamps; finish()
// gives a verdict for each rule:
//   wcag-general-flash    more than 3 general flashes a second over 25% of a 10 degree field
//   wcag-red-flash        the same for saturated red transitions
//   bt1702-flash          more than 3 flashes (general or red) a second over 25% of the screen
//   bt1702-pattern        stripes of more than 5 pairs over 25% of the screen for 0.5 s
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "photosensitivity/cells.h"
#include "photosensitivity/flash_windows.h"
#include "photosensitivity/frame.h"
#include "photosensitivity/report.h"
#include "photosensitivity/stripes.h"
#include "photosensitivity/thresholds.h"
#include "photosensitivity/transitions.h"

namespace somnara::photosensitivity {

class Analyser {
 public:
  explicit Analyser(Thresholds thresholds = {});
  ~Analyser();

  // Every frame has the size of the first; time stamps rise. Throws
  // std::invalid_argument otherwise.
  void add_frame(const RgbFrame& frame, double seconds);

  // The verdicts, with the last frame shown until `end_seconds` (by
  // default for as long as the frame before it was).
  Report finish(double end_seconds = -1) const;

 private:
  struct Cells;
  void start(const RgbFrame& frame);
  void note(Verdict& verdict, double figure, double seconds);
  // The pattern area every frame shown in the hold time up to `until` had.
  double held_pattern_area(double until) const;
  SecondRow& row(double seconds);

  Thresholds thresholds_;
  std::unique_ptr<Cells> cells_;
  StripeFinder stripes_;
  std::deque<std::pair<double, double>> pattern_history_;  // time, area
  Report report_;
  int width_ = 0, height_ = 0;
  double last_seconds_ = 0;
  double last_frame_seconds_ = 1.0 / 60;  // how long the frame before the last was shown
  double last_pattern_ = 0;
  long frame_ = 0;
};

}  // namespace somnara::photosensitivity
