// The five icons an alert box can show, 32 x 32 pictures of our own drawing:
// 1 exclamation mark, 2 question mark, 3 stop, 4 information, 5 the
// program's own (a spiral).
#pragma once

#include <array>

#include "services/dialogs/alert_layout.h"
#include "services/screen/framebuffer.h"
#include "services/screen/raster.h"

namespace somnara {

struct IconPicture {
  static constexpr int kSize = kAlertIconSize;
  std::array<Pixel, kSize * kSize> pixels{};
  std::array<bool, kSize * kSize> opaque{};  // clear pixels show the box behind
};

// The picture of icon 1 to 5 (made once).
const IconPicture& alert_icon(int number);

// Draws the icon's opaque pixels with its top left at (x, y).
void draw_icon(Canvas& canvas, int x, int y, const IconPicture& icon);

}  // namespace somnara
