/*
 * Shapes are inside tests with a bounding box, paints are functions from position to colour, and
 * masks are grids of coverage. Both fill overloads turn coverage times opacity into an alpha and
 * hand it to blend, which mixes the paint into the pixel vector, so later fills cover earlier
 * ones. Colours stay doubles while painting; save_bmp clamps and rounds them to bytes as the last
 * step.
 */
#include "pictures/canvas.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace somnara::tools {
namespace {

constexpr int kSub = 4;  // 4 x 4 samples per pixel for smooth edges

// Canvas::fill samples only around this box, so a box smaller than the area cuts the shape off,
// while one too large merely costs time.
Shape box_of(std::function<bool(double, double)> f, double x0, double y0, double x1, double y1) {
  return Shape{x0, y0, x1, y1, std::move(f)};
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

Rgb rgb(std::uint32_t hex) { return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0}; }

Rgb mix(Rgb a, Rgb b, double t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scale(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }

Shape ellipse(Point c, double rx, double ry, double angle) {
  const double cs = std::cos(angle), sn = std::sin(angle);
  const double reach = std::max(rx, ry);
  return box_of(
      [=](double x, double y) {
        const double dx = x - c.x, dy = y - c.y;
        // Turns the offset back by the angle into the ellipse's own axes and divides by the radii,
        // which must not be zero; what remains is a unit circle test.
        const double u = (dx * cs + dy * sn) / rx, v = (-dx * sn + dy * cs) / ry;
        return u * u + v * v <= 1.0;
      },
      c.x - reach, c.y - reach, c.x + reach, c.y + reach);
}

Shape circle(Point c, double r) { return ellipse(c, r, r); }

Shape rounded_rect(double x0, double y0, double x1, double y1, double r) {
  return box_of(
      [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // The nearest point of the rectangle shrunk by r. In a 10 x 10 box with r = 2, (1, 1) is
        // measured from (2, 2): 2 <= 4, so it is inside. r may be at most half the shorter side,
        // since std::clamp needs its low bound below or at the high one.
        const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
      },
      x0, y0, x1, y1);
}

Shape polygon(std::vector<Point> pts) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  // The bounds must be gathered before pts is moved into the lambda. An empty list leaves them
  // inverted, and fill then visits no pixel.
  for (const Point& p : pts) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return box_of(
      [pts = std::move(pts)](double x, double y) {
        bool in = false;  // even-odd rule
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const Point& a = pts[i];
          const Point& b = pts[j];
          // An edge counts when its ends lie on different sides of y and it crosses to the right
          // of x. A level edge fails the first test, which also keeps zero out of the divisor.
          if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
      },
      x0, y0, x1, y1);
}

Shape capsule(Point a, Point b, double r) {
  return box_of(
      [=](double x, double y) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        // The nearest point of the segment, as a fraction from a to b; holding it to 0..1 rounds
        // the ends. When a equals b, t = 0 leaves a circle.
        const double t = len2 > 0 ? clamp01(((x - a.x) * dx + (y - a.y) * dy) / len2) : 0.0;
        const double px = a.x + t * dx - x, py = a.y + t * dy - y;
        return px * px + py * py <= r * r;
      },
      std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r);
}

Shape minus(Shape a, Shape b) {
  auto fa = a.inside, fb = b.inside;
  a.inside = [fa, fb](double x, double y) { return fa(x, y) && !fb(x, y); };
  return a;
}

Shape intersect(Shape a, Shape b) {
  auto fa = a.inside, fb = b.inside;
  return box_of([fa, fb](double x, double y) { return fa(x, y) && fb(x, y); }, std::max(a.x0, b.x0),
                std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1));
}

Paint solid(Rgb c) {
  return [c](double, double) { return c; };
}

// Beyond y0 and y1 the end colours carry on, because mix clamps its fraction. The two must differ,
// as their distance is the divisor.
Paint vertical(double y0, Rgb top, double y1, Rgb bottom) {
  return [=](double, double y) { return mix(top, bottom, (y - y0) / (y1 - y0)); };
}

Paint horizontal(double x0, Rgb left, double x1, Rgb right) {
  return [=](double x, double) { return mix(left, right, (x - x0) / (x1 - x0)); };
}

Paint radial(Point c, double radius, Rgb inner, Rgb outer) {
  return [=](double x, double y) { return mix(inner, outer, std::hypot(x - c.x, y - c.y) / radius); };
}

Mask Mask::grown(int radius) const {
  Mask out{w, h, std::vector<double>(a.size(), 0.0)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double best = 0.0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          const double d = std::hypot(dx, dy);
          if (d > radius + 0.5) continue;
          // Soft rim: the last half pixel of the disc counts partly.
          const double weight = clamp01(radius + 0.5 - d);
          best = std::max(best, at(x + dx, y + dy) * weight);
        }
      out.a[static_cast<std::size_t>(y * w + x)] = best;
    }
  return out;
}

Mask Mask::padded(int m) const {
  Mask out{w + 2 * m, h + 2 * m, {}};
  out.a.assign(static_cast<std::size_t>(out.w * out.h), 0.0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.a[static_cast<std::size_t>((y + m) * out.w + x + m)] = at(x, y);
  return out;
}

Canvas::Canvas(int w, int h, Rgb background) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), background) {}

void Canvas::blend(int x, int y, Rgb c, double alpha) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0.0) return;
  Rgb& p = px_[static_cast<std::size_t>(y * w_ + x)];
  p = mix(p, c, alpha);
}

void Canvas::fill(const Shape& s, const Paint& paint, double opacity) {
  const int x0 = std::max(0, static_cast<int>(std::floor(s.x0)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(s.y0)) - 1);
  const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(s.x1)) + 1);
  const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(s.y1)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) hits += s.inside(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub) ? 1 : 0;
      if (hits == 0) continue;
      // Coverage is the share of samples hit: 8 of 16 at opacity 0.5 gives alpha 0.25. The paint
      // is asked once, at the pixel's centre.
      blend(x, y, paint(x + 0.5, y + 0.5), opacity * hits / (kSub * kSub));
    }
}

void Canvas::fill(const Mask& m, int ox, int oy, const Paint& paint, double opacity) {
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      const double a = m.at(x, y);
      if (a > 0.0) blend(ox + x, oy + y, paint(ox + x + 0.5, oy + y + 0.5), a * opacity);
    }
}

// Works in place, row by row, so an f that looked at other pixels of this canvas would meet some
// already changed.
void Canvas::filter(const std::function<Rgb(int, int, Rgb)>& f) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Rgb& p = px_[static_cast<std::size_t>(y * w_ + x)];
      p = f(x, y, p);
    }
}

bool Canvas::save_bmp(const std::string& path) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 24, SDL_PIXELFORMAT_BGR24);
  if (s == nullptr) return false;
  // Without the clamp a highlight of 1.2 would become 306 and wrap to 50 as a byte.
  auto byte = [](double v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0)); };
  for (int y = 0; y < h_; ++y) {
    // Rows are found through the pitch, in bytes, because SDL may pad them beyond w_ * 3.
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w_; ++x) {
      const Rgb& p = px_[static_cast<std::size_t>(y * w_ + x)];
      // SDL_PIXELFORMAT_BGR24 keeps blue first in memory, as BMP does.
      row[x * 3 + 0] = byte(p.b);
      row[x * 3 + 1] = byte(p.g);
      row[x * 3 + 2] = byte(p.r);
    }
  }
  const bool ok = SDL_SaveBMP(s, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace somnara::tools
