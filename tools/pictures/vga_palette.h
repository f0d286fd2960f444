// Pictures as a 256-colour VGA desktop of the early nineties shows them: one
// palette per picture, every entry on the card's 6-bit DAC levels, and
// ordered (Bayer) dithering where a gradient falls between two entries. The
// files stay 24-bit, so loading them leaves the program's colour numbers alone.
#pragma once

#include "pictures/canvas.h"

namespace somnara::tools {

// Replaces every pixel by an entry of a palette of at most `colours` (2..256)
// chosen for this picture. `dither_spread` is how far (0..1 of full scale)
// the Bayer threshold may push a pixel before the nearest entry is taken:
// about the distance between neighbouring entries of the picture's gradients.
void reduce_to_vga_palette(Canvas& canvas, int colours, double dither_spread);

}  // namespace somnara::tools
