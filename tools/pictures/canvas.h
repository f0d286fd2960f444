// A small painting surface for the program's pictures: shapes and glyph
// masks are painted with smooth (supersampled) edges in full colour, and the
// result is saved as a 24-bit BMP (without a colour table, which leaves the
// program's colour numbering alone).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace somnara::tools {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..1
};

Rgb rgb(std::uint32_t hex);  // 0xRRGGBB
Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb c, double k);

struct Point {
  double x = 0, y = 0;
};

// An area in picture coordinates (pixel (i, j) spans i..i+1, j..j+1).
struct Shape {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounding box
  std::function<bool(double, double)> inside;
};

Shape ellipse(Point centre, double rx, double ry, double angle = 0.0);
Shape circle(Point centre, double r);
Shape rounded_rect(double x0, double y0, double x1, double y1, double radius);
Shape polygon(std::vector<Point> corners);
Shape capsule(Point a, Point b, double radius);  // a thick line with round ends
Shape minus(Shape a, Shape b);                   // a without b
Shape intersect(Shape a, Shape b);

// The colour a shape is painted with, by position.
using Paint = std::function<Rgb(double, double)>;
Paint solid(Rgb c);
Paint vertical(double y0, Rgb top, double y1, Rgb bottom);
Paint horizontal(double x0, Rgb left, double x1, Rgb right);
Paint radial(Point centre, double radius, Rgb inner, Rgb outer);

// Coverage values 0..1, e.g. rendered lettering.
struct Mask {
  int w = 0, h = 0;
  std::vector<double> a;
  double at(int x, int y) const {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0 : a[static_cast<std::size_t>(y * w + x)];
  }
  Mask grown(int radius) const;   // dilated by a disc: an outline around it
  Mask padded(int margin) const;  // the same mask with room round it
};

class Canvas {
 public:
  Canvas(int w, int h, Rgb background);
  int width() const { return w_; }
  int height() const { return h_; }

  void fill(const Shape& shape, const Paint& paint, double opacity = 1.0);
  // Paints the mask with its top left corner at (x, y).
  void fill(const Mask& mask, int x, int y, const Paint& paint, double opacity = 1.0);
  // Every pixel through f(x, y, colour).
  void filter(const std::function<Rgb(int, int, Rgb)>& f);

  const std::vector<Rgb>& pixels() const { return px_; }  // row by row from the top

  bool save_bmp(const std::string& path) const;

 private:
  void blend(int x, int y, Rgb c, double alpha);
  int w_, h_;
  std::vector<Rgb> px_;
};

}  // namespace somnara::tools
