// His head as a lit relief: the face is a height field (an ellipsoid with
// brow, eye sockets, nose, cheekbones, lips and chin worked into it) under
// the studio lights, with hair, brows and moustache of combed strands and
// metal-rimmed glasses of the time on top.
#include <algorithm>
#include <cmath>

#include "pictures/portrait_scene.h"

namespace somnara::tools::portrait {
namespace {

constexpr double kCx = 100, kCy = 88;  // the face's middle
constexpr double kFaceRx = 33, kFaceRy = 43;

double bump(double dx, double dy, double rx, double ry) {
  return std::exp(-(dx * dx) / (rx * rx) - (dy * dy) / (ry * ry));
}

// The face narrows towards the jaw.
double face_half_width(double dy) {
  const double low = std::max(0.0, dy / kFaceRy);
  return kFaceRx * (1 - 0.2 * low * low);
}

double face_reach(double x, double y) {
  const double u = (x - kCx) / face_half_width(y - kCy), v = (y - kCy) / kFaceRy;
  return u * u + v * v;
}

// How far above the face's middle the hair begins, low at the temples.
double hairline(double dx) { return -27 + 22 * std::pow(std::min(1.0, std::abs(dx) / 30), 3); }

double face_height(double x, double y) {
  const double dx = x - kCx, dy = y - kCy, side = std::abs(dx);
  double h = 28 * std::sqrt(std::max(0.0, 1 - face_reach(x, y)));
  h += 2.5 * bump(dx, dy + 11, 22, 3);                                             // brow ridge
  h -= 5 * bump(side - 14, dy + 2, 8, 5);                                          // eye sockets
  h += 6 * bump(dx, 0, 3.2, 1) * smoothstep(-10, 12, dy) * (dy < 16);              // bridge of the nose
  h += 5 * bump(dx, dy - 13, 4.2, 4.2) + 2.5 * bump(side - 5, dy - 15, 2.6, 2.4);  // tip and wings
  h += 3 * bump(side - 17, dy - 9, 8, 7);                                          // cheekbones
  h += 1.6 * bump(dx, dy - 24, 9, 2) + 2 * bump(dx, dy - 28.5, 8, 2.2);            // lips
  h -= 1.4 * bump(dx, dy - 26.3, 9, 0.8);                                          // between them
  h += 3 * bump(dx, dy - 38, 7, 6);                                                // chin
  return h;
}

Rgb skin_colour(double x, double y) {
  const double dx = x - kCx, dy = y - kCy;
  const double flush = 0.5 * bump(std::abs(dx) - 18, dy - 12, 8, 6) + 0.4 * bump(dx, dy - 13, 5, 4);
  Rgb c = mix(rgb(0xE6A88A), rgb(0xD47A6A), flush);
  if (bump(dx, dy - 26.5, 8.5, 2.6) > 0.5) c = rgb(0xB05C54);  // lips
  const bool nostril = bump(std::abs(dx) - 3.4, dy - 16.2, 1.6, 0.9) > 0.5;
  return nostril ? scale(c, 0.35) : c;
}

// Combed strands: brightness varying across the direction of combing.
double strands(double along, double across) {
  return 0.7 + 0.3 * noise(across * 1.3, along * 0.08) + 0.1 * std::sin(across * 2.1);
}

std::optional<Rgb> eye(double x, double y) {
  const double dx = x - kCx, dy = y - kCy;
  const double ex = std::abs(dx) - 14, ey = dy + 2;
  const double almond = (ex / 5.8) * (ex / 5.8) + (ey / 2.4) * (ey / 2.4);
  if (almond > 1) {
    if (almond < 1.6 && ey < 0) return scale(rgb(0x6A4A3A), 0.85);  // lashes and the lid's crease
    return std::nullopt;
  }
  const double ix = dx - (dx < 0 ? -14 : 14) - 0.4;
  const double r = std::hypot(ix, ey);
  if (r < 0.7 && ix < 0 && ey < 0) return rgb(0xF0F0F0);  // the lamp in his eye
  if (r < 1.2) return rgb(0x080808);
  if (r < 2.5) return rgb(0x4A3220);
  return scale(rgb(0xC8BEB4), 0.7 + 0.1 * ey);
}

std::optional<Rgb> facial_hair(double x, double y) {
  const double dx = x - kCx, dy = y - kCy;
  // Brows: arched, thinning outwards.
  const double side = std::abs(dx);
  if (side > 5 && side < 23) {
    const double arch = -10.5 - 2.2 * std::sin(3.14159 * (side - 5) / 18);
    const double thick = 2.1 - 0.06 * (side - 5);
    if (std::abs(dy - arch) < thick) return scale(rgb(0x3A281C), strands(dx, dy * 3));
  }
  // Moustache over the upper lip.
  const double m = (dx / 12.5) * (dx / 12.5) + ((dy - 21.5) / 2.4) * ((dy - 21.5) / 2.4);
  if (m < 1 && !(side < 1.5 && dy < 19.5)) {
    return scale(rgb(0x5E4430), strands(dy, dx));
  }
  return std::nullopt;
}

// Big, squarish lenses in thin gold-coloured metal.
std::optional<Rgb> glasses(double x, double y, Rgb behind) {
  const double dx = x - kCx, dy = y - kCy + 1;
  const double lx = std::abs(dx) - 15;
  auto inside_lens = [&](double half_w, double half_h, double radius) {
    const double qx = std::max(0.0, std::abs(lx) - (half_w - radius)),
                 qy = std::max(0.0, std::abs(dy) - (half_h - radius));
    return qx * qx + qy * qy < radius * radius;
  };
  const Rgb metal = lit(rgb(0x9A7A48), normalised({0, dy < 0 ? -0.6 : 0.4, 1}), 0.5, 10);
  if (inside_lens(13.6, 11.6, 6.4) && !inside_lens(12.3, 10.3, 5.2)) return metal;
  if (std::abs(dx) < 2.2 && std::abs(dy + 4) < 0.7) return metal;  // bridge
  if (std::abs(dx) > 28 && std::abs(dx) < 34 && std::abs(dy + 4 - (std::abs(dx) - 28) * 0.3) < 0.7)
    return metal;  // temples
  if (inside_lens(12.3, 10.3, 5.2)) {
    const double streak = lx + dy * 0.9;  // the studio lamps in the glass
    const double glare = (streak > 2 && streak < 5.5) ? 0.12 : 0.0;
    return Rgb{behind.r * 0.92 + glare, behind.g * 0.94 + glare, behind.b * 0.96 + glare};
  }
  return std::nullopt;
}

std::optional<Rgb> hair(double x, double y) {
  const double dx = x - kCx, dy = y - kCy;
  // Fuller on the side he combs it to, where it is swept up off the parting.
  const double swept = 2.5 * smoothstep(-30, 0, dx) * (1 - smoothstep(10, 45, dx));
  const double hu = (dx + 2) / 40, hv = (dy + 16 + swept) / (43 + swept);
  const double volume = hu * hu + hv * hv;
  if (volume > 0.9 + 0.16 * noise(x * 0.22, y * 0.22)) return std::nullopt;  // no hair lies perfectly
  const bool on_face = face_reach(x, y) <= 1;
  if (on_face ? dy > hairline(dx) : dy > 2 + 6 * noise(y * 0.3, x * 0.3)) return std::nullopt;
  // Combed from the parting on his right across to his left.
  const double parting = -12;
  const double along = dx > parting ? dx : -dx, across = dy + 0.25 * (dx - parting);
  Rgb colour = scale(rgb(0x3A2619), strands(along, across));
  colour =
      mix(colour, rgb(0x8A8580), 0.6 * smoothstep(24, 34, std::abs(dx)) * smoothstep(-30, -10, dy));  // grey temples
  if (std::abs(dx - parting) < 0.8 && dy < -28) colour = scale(colour, 0.4);
  const double z = std::sqrt(std::max(0.02, 1 - volume));
  // Combed waves catch the light in bands.
  const double wave = 0.25 * std::sin(across * 0.45 + along * 0.05);
  return lit(colour, normalised({hu + 0.15 * (strands(along, across) - 0.8), hv + wave, z}), 0.3, 7);
}

std::optional<Rgb> ear(double x, double y) {
  const double ex = std::abs(x - kCx) - 34.5, ey = y - kCy - 3;
  const double e = (ex / 5.5) * (ex / 5.5) + (ey / 11) * (ey / 11);
  if (e > 1) return std::nullopt;
  const Rgb c = lit(rgb(0xD88C74), normalised({(x < kCx ? -1 : 1) * 0.6, ey / 15, 1}));
  return e > 0.45 && e < 0.7 ? scale(c, 0.75) : c;  // the fold of the rim
}

Rgb face(double x, double y) {
  const Vec n = normal_of(face_height, x, y);
  // Eyes and hair lie in the same light as the skin around them.
  const double light = std::min(1.1, lit(Rgb{1, 1, 1}, n).g);
  if (auto e = eye(x, y)) return scale(*e, light);
  if (auto f = facial_hair(x, y)) return scale(*f, light);
  // The hair shades the forehead just below it.
  // The key light casts the nose's shadow down to its left, and the hair
  // shades the forehead just below it.
  const double dx = x - kCx, dy = y - kCy;
  const double nose_shadow = 0.3 * bump(dx - 5, dy - 10, 2.5, 6) + 0.3 * bump(dx - 1, dy - 18.6, 5, 1.3);
  const double under_hair = 0.35 * (1 - smoothstep(0, 6, dy - hairline(dx)));
  return scale(lit(skin_colour(x, y), n, 0.16, 18), 1 - nose_shadow - under_hair);
}

}  // namespace

std::optional<Rgb> head(double x, double y) {
  // Off the face the ears stand in front of the hair behind the head.
  const bool on_face = face_reach(x, y) <= 1;
  std::optional<Rgb> seen = on_face ? face(x, y) : ear(x, y);
  if (on_face || !seen) {
    if (auto h = hair(x, y)) seen = h;
  }
  if (seen) {
    if (auto g = glasses(x, y, *seen)) seen = g;
  }
  return seen;
}

}  // namespace somnara::tools::portrait
