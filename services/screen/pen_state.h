// The pen that lines and box outlines are drawn with. Unlike colours and
// fills it belongs to no window: every window draws with the same pen.
#pragma once

namespace somnara {

struct PenState {
  int line_style = 0;  // solid; then dashes, dots, dash-dot, dash-dot-dot, none
  int line_width = 1;
};

}  // namespace somnara
