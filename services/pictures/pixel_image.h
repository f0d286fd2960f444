// A picture in the display's format: rows from the top, 0x00RRGGBB pixels.
#pragma once

#include <vector>

#include "services/screen/framebuffer.h"

namespace somnara {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // width * height, row after row
};

}  // namespace somnara
