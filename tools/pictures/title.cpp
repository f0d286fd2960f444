// The title picture: SOMNARA in eighties chrome (sky above a horizon line,
// sunset below) with a dark rim, a light outline and a hard drop shadow, over
// a night sky with a few stars; reduced to a VGA palette with ordered
// dithering, as a paint program of the time would have saved it.
#include <cstdint>

#include "pictures/lettering.h"
#include "pictures/pictures.h"
#include "pictures/vga_palette.h"

namespace somnara::tools {
namespace {

// Chrome: pale sky fading to blue, then at the horizon a dark band that
// warms into pink and gold towards the feet of the letters.
Paint chrome(double top, double bottom) {
  return [=](double, double y) {
    const double t = (y - top) / (bottom - top);
    if (t < 0.52) return mix(rgb(0xF4FAFF), rgb(0x4F8FE8), t / 0.52);
    if (t < 0.58) return mix(rgb(0x141038), rgb(0x3A1F5C), (t - 0.52) / 0.06);
    return mix(rgb(0xC2408A), rgb(0xFFD27A), (t - 0.58) / 0.42);
  };
}

// Small, fixed pseudo-random numbers for the stars (same picture every build).
struct Lcg {
  std::uint32_t state = 0x50AAu;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
};

}  // namespace

Canvas paint_title() {
  Canvas c(kTitleWidth, kTitleHeight, rgb(0x000000));
  c.fill(rounded_rect(0, 0, kTitleWidth, kTitleHeight, 0), vertical(0, rgb(0x000000), kTitleHeight, rgb(0x1B0D3A)));

  const std::string word = "SOMNARA";
  constexpr int kPad = 24;  // room for the aura and the shadow
  const int size = fitting_size(kSansBold, 120, word, 380, 72, 2);
  const Mask letters = lettering(kSansBold, size, word, 2).padded(kPad);
  const int x = (kTitleWidth - letters.w) / 2;
  const int y = 30 - kPad;
  const double top = y + kPad, bottom = top + letters.h - 2 * kPad;

  const Mask motto = lettering(kSansBold, 11, "DIE REISE NACH INNEN", 3);
  const int motto_top = static_cast<int>(bottom) + 9;

  Lcg rnd;
  for (int i = 0; i < 46; ++i) {
    const double sx = 4 + rnd.next() * (kTitleWidth - 8);
    const double sy = 8 + rnd.next() * (kTitleHeight - 12);
    const double r = 0.45 + rnd.next() * 0.6;
    if (sy > motto_top - 4 && sy < motto_top + motto.h + 4) continue;  // keep the motto clear
    c.fill(circle({sx, sy}, r), solid(mix(rgb(0x6A5A9A), rgb(0xFFFFFF), rnd.next())));
  }

  c.fill(letters.grown(4), x + 5, y + 6, solid(rgb(0x2A1458)));  // hard shadow, as drawn in a paint program
  c.fill(letters.grown(4), x, y, vertical(top, rgb(0xFFFFFF), bottom, rgb(0xD9C8FF)));
  c.fill(letters.grown(2), x, y, solid(rgb(0x120A2A)));
  c.fill(letters, x, y, chrome(top, bottom));

  // A glint on the first letter.
  const Point glint{x + kPad + 9.0, top + 6};
  c.fill(polygon({{glint.x - 9, glint.y}, {glint.x, glint.y - 1}, {glint.x + 9, glint.y}, {glint.x, glint.y + 1}}),
         solid(rgb(0xFFFFFF)));
  c.fill(polygon({{glint.x, glint.y - 9}, {glint.x + 1, glint.y}, {glint.x, glint.y + 9}, {glint.x - 1, glint.y}}),
         solid(rgb(0xFFFFFF)));

  c.fill(motto, (kTitleWidth - motto.w) / 2, motto_top, solid(rgb(0xB9A6FF)));
  const double line_y = motto_top + motto.h / 2.0;
  c.fill(capsule({60, line_y}, {(kTitleWidth - motto.w) / 2.0 - 10, line_y}, 0.6),
         horizontal(60, rgb(0x1B0D3A), 150, rgb(0xB9A6FF)));
  c.fill(capsule({(kTitleWidth + motto.w) / 2.0 + 10, line_y}, {kTitleWidth - 60.0, line_y}, 0.6),
         horizontal(kTitleWidth - 150.0, rgb(0xB9A6FF), kTitleWidth - 60.0, rgb(0x1B0D3A)));

  // The top rows stay black: the slide-in repeats the top row down the screen.
  c.filter([](int, int row, Rgb p) { return row < 3 ? rgb(0x000000) : p; });
  reduce_to_vga_palette(c, 128, 0.09);
  return c;
}

}  // namespace somnara::tools
