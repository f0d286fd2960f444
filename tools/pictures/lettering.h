// Lettering for the pictures, rendered from a TrueType font as coverage
// masks that the canvas paints with gradients, outlines and shadows.
#pragma once

#include <string>

#include "pictures/canvas.h"

namespace somnara::tools {

// The font of the lettering (from fonts-liberation2, which the build
// installs anyway for the program's own text).
extern const char* const kSansBold;

// `text` (UTF-8) at `point_size`; `tracking` adds that many pixels between
// letters. The mask is cut to the ink. Throws when the font is missing.
Mask lettering(const char* font, int point_size, const std::string& text, int tracking = 0);

// The largest size at most `max_points` at which `text` fits in width x height.
int fitting_size(const char* font, int max_points, const std::string& text, int width, int height, int tracking = 0);

}  // namespace somnara::tools
