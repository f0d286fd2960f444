// Moving the visible part of a window's client area up by whole lines, row
// span by row span instead of pixel by pixel: a page of carriage returns
// scrolls thousands of times.
#pragma once

#include <vector>

#include "services/screen/framebuffer.h"
#include "services/screen/geometry.h"

namespace somnara {

struct LineScroll {
  Rect area;            // the client area, screen pixels
  int line_height = 0;  // pixels moved by one scroll
  int band_top = 0;     // screen row from which each scroll leaves the area blank
  Pixel blank = 0;
};

// Does what `lines` single scrolls in a row would do, in one pass. One scroll
// gives every visible pixel the one a line below it when that one is visible
// too and blank otherwise, and then blanks the band from band_top down.
// Pixels outside `visible` (disjoint rectangles) are left alone.
void scroll_up(Framebuffer& fb, const std::vector<Rect>& visible, const LineScroll& scroll, int lines);

}  // namespace somnara
