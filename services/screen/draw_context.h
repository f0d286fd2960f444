// Shared helpers of the drawing operations: the canvas of the current window
// and the brush and pen colour its drawing state gives.
#pragma once

#include <cstdint>

#include "services/runtime.h"
#include "services/screen/raster.h"

namespace somnara {

// The current window's client area as a canvas with its drawing mode; an
// empty canvas when no window is open.
Canvas current_canvas(bool use_mode = true);
Brush current_brush(const Window& w);

// Wraps one change of the screen: waits for the frame of the previous change
// before it, and marks the change after it.
class ScreenChange {
 public:
  ScreenChange() { svc().pacer.before_change(); }
  ~ScreenChange() { svc().pacer.changed(); }
  ScreenChange(const ScreenChange&) = delete;
  ScreenChange& operator=(const ScreenChange&) = delete;
};

}  // namespace somnara
