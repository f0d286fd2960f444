// The pieces of the studio still, evaluated point by point: what the camera
// sees at (x, y) of the 200 x 210 portrait, before the grabber digitises it.
#pragma once

#include <optional>

#include "pictures/canvas.h"

namespace somnara::tools::portrait {

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec normalised(Vec v);
double dot(Vec a, Vec b);
// A surface of colour `albedo` with normal `n` under the studio lights (the
// key light from the upper left in front of him, a weak fill from the right,
// a back light from above behind him); `shine`
// is the strength of the highlight (skin under lamps, hair oil, metal).
Rgb lit(Rgb albedo, Vec n, double shine = 0.0, double sharpness = 16.0);
// The normal of a height field at (x, y), heights in pixels.
template <class Height>
Vec normal_of(const Height& height, double x, double y) {
  constexpr double d = 0.5;
  return normalised(
      {-(height(x + d, y) - height(x - d, y)) / (2 * d), -(height(x, y + d) - height(x, y - d)) / (2 * d), 1.0});
}

double smoothstep(double edge0, double edge1, double v);
double noise(double x, double y);  // smooth value noise, 0..1, fixed

// The head: face, ears, hair, brows, moustache and glasses; nothing where
// the head is not.
std::optional<Rgb> head(double x, double y);
// Jacket, shirt and tie, and the neck above the collar.
std::optional<Rgb> body(double x, double y);
// The studio backdrop behind him.
Rgb backdrop(double x, double y);

}  // namespace somnara::tools::portrait
