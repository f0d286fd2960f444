// The studio behind him and what he wears: a blue backdrop with curtain
// folds, the show's moon sign out of focus, a brown suit, a pale shirt and a
// wide striped tie of the time.
#include <algorithm>
#include <cmath>

#include "pictures/portrait_scene.h"

namespace somnara::tools::portrait {
namespace {

constexpr double kMiddle = 100;

// Where the jacket's shoulders run.
double shoulder_line(double x) {
  // Down from the collar, nearly level across the shoulders, then falling
  // away into the arms at the picture's edges.
  const double d = std::abs(x - kMiddle) / 92.0;
  return 141 + 15 * smoothstep(0.12, 0.6, d) + 20 * smoothstep(0.74, 1.15, d);
}
// Half the width of the jacket's opening, widening downwards.
double opening(double y) { return 13 + (y - 146) * 0.16; }
double lapel_width(double y) { return 7 + (y - 146) * 0.2; }

Rgb cloth(double x, double y) {
  const Rgb brown = rgb(0x5A4432);
  const double fold = 0.85 + 0.3 * noise(x / 14, y / 22);
  const double tweed = 0.93 + 0.14 * noise(x * 0.9, y * 0.9);
  return scale(brown, fold * tweed);
}

Rgb jacket(double x, double y) {
  const double side = (x - kMiddle) / 100;
  // The shoulders round off towards the camera; the chest is nearly flat.
  const double over = y - shoulder_line(x);
  const Vec n = normalised({side * 0.9, -std::exp(-over / 7) * 0.9, 1.0});
  const double gap = std::abs(x - kMiddle) - opening(y);
  Rgb c = lit(cloth(x, y), n, 0.04, 6);
  if (gap >= 0 && gap < lapel_width(y)) {
    // The lapel lies turned over, facing a little outwards, with a shadow
    // along its outer edge.
    c = lit(cloth(x, y), normalised({side * 1.6, -0.2, 1.0}), 0.05, 6);
    if (gap > lapel_width(y) - 1.4) c = scale(c, 0.55);
  }
  return c;
}

Rgb tie(double x, double y) {
  const bool stripe = std::fmod(x * 0.55 + y * 0.8 + 200, 7.0) < 1.6;
  const Rgb cloth_colour = stripe ? rgb(0xC8A060) : rgb(0x8A1C1C);
  return lit(cloth_colour, normalised({(x - kMiddle) / 9, 0.0, 1.0}), 0.06, 8);
}

Rgb shirt(double x, double y) {
  const double under_chin = smoothstep(144, 158, y);
  return lit(scale(rgb(0xD8DEE8), 0.7 + 0.3 * under_chin), normalised({(x - kMiddle) / 30, 0.1, 1.0}), 0.05);
}

Rgb neck(double x, double y) {
  // A cylinder in the shadow of the jaw.
  const double across = (x - kMiddle) / 20;
  const double shade = 0.5 + 0.35 * smoothstep(124, 142, y);
  return scale(lit(rgb(0xD49A7C), normalised({across, 0.25, std::sqrt(std::max(0.05, 1 - across * across))})), shade);
}

}  // namespace

Rgb backdrop(double x, double y) {
  const Rgb base = mix(rgb(0x101A44), rgb(0x1C1030), y / 210);
  const double folds = 0.78 + 0.22 * (0.5 + 0.5 * std::sin(x * 0.19 + 1.5 * std::sin(y * 0.015)));
  const double spot = std::exp(-((x - 112) * (x - 112) + (y - 76) * (y - 76)) / (2 * 58.0 * 58.0));
  Rgb c = scale(base, folds);
  c = {c.r + 0.16 * spot, c.g + 0.2 * spot, c.b + 0.42 * spot};
  // The show's sign, a crescent moon far behind him and out of focus.
  const double disc = 1 - smoothstep(13, 19, std::hypot(x - 30, y - 30));
  const double bite = 1 - smoothstep(10, 16, std::hypot(x - 37, y - 25));
  const double moon = disc * (1 - bite);
  return mix(c, rgb(0xD8B060), moon * 0.8);
}

std::optional<Rgb> body(double x, double y) {
  const double dx = x - kMiddle;
  const bool tie_knot = polygon({{95, 150}, {105, 150}, {103.5, 161}, {96.5, 161}}).inside(x, y);
  const bool tie_blade = polygon({{96.5, 160}, {103.5, 160}, {111, 212}, {89, 212}}).inside(x, y);
  const bool collar = polygon({{83, 138}, {100, 154}, {92, 164}, {79, 149}}).inside(x, y) ||
                      polygon({{117, 138}, {100, 154}, {108, 164}, {121, 149}}).inside(x, y);
  if (y >= 140 && (tie_knot || tie_blade) && !collar) return tie(x, y);
  if (collar) return lit(rgb(0xE4E8F0), normalised({dx / 20, -0.4, 1.0}), 0.1);
  if (y >= 140 && std::abs(dx) < opening(y)) return shirt(x, y);
  if (y >= shoulder_line(x)) return jacket(x, y);
  if (std::abs(dx) < 20 && y > 110) return neck(x, y);
  return std::nullopt;
}

}  // namespace somnara::tools::portrait
