// The portrait of the television page: Kalmerdin, presenter of the
// (invented) show "Die Traumpforte", in the studio in 1984 - side-parted
// hair greying at the temples, large metal-rimmed glasses, a moustache, a
// brown suit with a wide tie - lit like a studio set and then digitised from
// the broadcast as a frame grabber of the time did.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pictures/frame_grabber.h"
#include "pictures/pictures.h"
#include "pictures/portrait_scene.h"

namespace somnara::tools {
namespace portrait {

Vec normalised(Vec v) {
  const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / len, v.y / len, v.z / len};
}

double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Rgb lit(Rgb albedo, Vec n, double shine, double sharpness) {
  const Vec key = normalised({-0.45, -0.55, 0.75});
  const Vec fill = normalised({0.7, 0.1, 0.7});
  const Vec half = normalised({key.x, key.y, key.z + 1.0});
  const double light = 0.28 + 0.78 * std::max(0.0, dot(n, key)) + 0.18 * std::max(0.0, dot(n, fill));
  const double highlight = shine * std::pow(std::max(0.0, dot(n, half)), sharpness);
  // The back light of a studio set: a bright rim where a surface turns up
  // and away from the camera (hair, shoulders).
  const double rim = 0.35 * std::max(0.0, -n.y) * std::pow(1 - std::max(0.0, n.z), 2);
  const double extra = highlight + rim;
  return {albedo.r * light + extra, albedo.g * light + extra, albedo.b * light + extra * 0.95};
}

double smoothstep(double edge0, double edge1, double v) {
  const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

namespace {

double lattice(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

}  // namespace

double noise(double x, double y) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = smoothstep(0, 1, x - x0), fy = smoothstep(0, 1, y - y0);
  const double top = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * fx;
  const double bottom = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

}  // namespace portrait

Canvas paint_portrait() {
  Canvas c(kPortraitWidth, kPortraitHeight, rgb(0x000000));
  // Three by three samples a pixel: the camera sees no jagged edges.
  constexpr int kSamples = 3;
  c.filter([](int x, int y, Rgb) {
    Rgb sum;
    for (int j = 0; j < kSamples; ++j)
      for (int i = 0; i < kSamples; ++i) {
        const double sx = x + (i + 0.5) / kSamples, sy = y + (j + 0.5) / kSamples;
        Rgb p = portrait::backdrop(sx, sy);
        if (auto b = portrait::body(sx, sy)) p = *b;
        if (auto h = portrait::head(sx, sy)) p = *h;
        sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
      }
    return scale(sum, 1.0 / (kSamples * kSamples));
  });
  digitise_as_video_still(c);
  return c;
}

}  // namespace somnara::tools
