// The maker's logo: a round emblem (a crescent moon with stars inside a gold
// ring, crossed by an orbit) above the name ZODIZEVE in gold and the word
// SOFTWARE between two fine lines, all on black so that it merges with the
// black screens it is drawn on; in a small VGA palette with ordered dithering.
#include <cmath>

#include "pictures/lettering.h"
#include "pictures/pictures.h"
#include "pictures/vga_palette.h"

namespace somnara::tools {
namespace {

Paint gold(double top, double bottom) {
  return [=](double, double y) {
    const double t = (y - top) / (bottom - top);
    if (t < 0.5) return mix(rgb(0xFFF6C8), rgb(0xF0B429), t / 0.5);
    return mix(rgb(0xF0B429), rgb(0x8A5208), (t - 0.5) / 0.5);
  };
}

// A four-pointed star.
Shape sparkle(Point c, double r) {
  const double w = r * 0.28;
  return polygon({{c.x, c.y - r},
                  {c.x + w, c.y - w},
                  {c.x + r, c.y},
                  {c.x + w, c.y + w},
                  {c.x, c.y + r},
                  {c.x - w, c.y + w},
                  {c.x - r, c.y},
                  {c.x - w, c.y - w}});
}

void paint_emblem(Canvas& c, Point m, double r) {
  c.fill(circle(m, r), radial({m.x - r * 0.3, m.y - r * 0.35}, r * 1.4, rgb(0x2C4FA8), rgb(0x070A24)));
  // Orbit behind the moon: the back half first.
  const double tilt = -0.35;
  const Shape orbit = minus(ellipse(m, r * 1.45, r * 0.42, tilt), ellipse(m, r * 1.45 - 2.2, r * 0.42 - 2.2, tilt));
  c.fill(intersect(orbit, rounded_rect(m.x - 2 * r, m.y - 2 * r, m.x + 2 * r, m.y + 2 * r, 0)), solid(rgb(0x7FA8FF)),
         0.45);
  // Crescent: a disc with a smaller disc taken out of its upper right.
  const Shape moon = minus(circle({m.x - r * 0.1, m.y}, r * 0.55), circle({m.x + r * 0.14, m.y - r * 0.12}, r * 0.47));
  c.fill(moon, gold(m.y - r * 0.55, m.y + r * 0.55));
  c.fill(sparkle({m.x + r * 0.38, m.y - r * 0.36}, r * 0.2), solid(rgb(0xFFF6C8)));
  c.fill(sparkle({m.x + r * 0.55, m.y + r * 0.12}, r * 0.12), solid(rgb(0xFFF6C8)));
  c.fill(sparkle({m.x + r * 0.15, m.y + r * 0.5}, r * 0.09), solid(rgb(0xFFF6C8)), 0.8);
  // The front half of the orbit crosses over the disc's lower part.
  c.fill(intersect(orbit, rounded_rect(m.x - 2 * r, m.y + 0.0, m.x + 2 * r, m.y + 2 * r, 0)),
         horizontal(m.x - r * 1.45, rgb(0x7FA8FF), m.x + r * 1.45, rgb(0xE8F0FF)));
  // Gold ring.
  c.fill(minus(circle(m, r + 1.5), circle(m, r - 1.5)), gold(m.y - r, m.y + r));
}

}  // namespace

Canvas paint_logo() {
  Canvas c(kLogoWidth, kLogoHeight, rgb(0x000000));
  paint_emblem(c, {kLogoWidth / 2.0, 44}, 32);

  const std::string name = "ZODIZEVE";
  const int size = fitting_size(kSansBold, 60, name, 240, 34, 3);
  const Mask letters = lettering(kSansBold, size, name, 3).padded(6);
  const int x = (kLogoWidth - letters.w) / 2;
  const int y = 88 - 6;
  const double top = y + 6, bottom = top + letters.h - 12;
  c.fill(letters.grown(1), x + 2, y + 2, solid(rgb(0x3A2404)));  // hard shadow
  c.fill(letters.grown(1), x, y, solid(rgb(0x5A3A08)));
  c.fill(letters, x, y, gold(top, bottom));

  const Mask word = lettering(kSansBold, 12, "SOFTWARE", 6);
  const int wy = static_cast<int>(bottom) + 12;
  const double wx0 = (kLogoWidth - word.w) / 2.0;
  c.fill(word, static_cast<int>(wx0), wy, solid(rgb(0xC8D6FF)));
  const double ly = wy + word.h / 2.0;
  c.fill(capsule({24, ly}, {wx0 - 10, ly}, 0.6), horizontal(24, rgb(0x000000), wx0 - 10, rgb(0xC8D6FF)));
  c.fill(capsule({wx0 + word.w + 10, ly}, {kLogoWidth - 24.0, ly}, 0.6),
         horizontal(wx0 + word.w + 10, rgb(0xC8D6FF), kLogoWidth - 24.0, rgb(0x000000)));
  reduce_to_vga_palette(c, 64, 0.09);
  return c;
}

}  // namespace somnara::tools
