#include "services/dialogs/alert_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "services/screen/palette.h"

namespace somnara {
namespace {

constexpr int kN = IconPicture::kSize;
constexpr Pixel kRed = rgb(255, 0, 0);
constexpr Pixel kYellow = rgb(255, 255, 0);
constexpr Pixel kNavy = rgb(0, 0, 128);
constexpr Pixel kBlue = rgb(0, 0, 255);
constexpr Pixel kCyan = rgb(0, 255, 255);
constexpr Pixel kOutline = rgb(0, 0, 0);

// Shapes are judged at pixel centres, measured from the picture's middle.
struct Point {
  double x, y;
};
Point centre_of(int x, int y) { return {x + 0.5 - kN / 2.0, y + 0.5 - kN / 2.0}; }

class Painter {
 public:
  explicit Painter(IconPicture& icon) : icon_(icon) {}

  // Paints every pixel whose centre lies inside the shape.
  void shape(const std::function<bool(Point)>& inside, Pixel colour) {
    for (int y = 0; y < kN; ++y)
      for (int x = 0; x < kN; ++x)
        if (inside(centre_of(x, y))) set(x, y, colour);
  }
  // Pixel art: one string per row, '#' is ink, anything else is left alone.
  void art(int left, int top, std::initializer_list<std::string_view> rows, Pixel colour) {
    int y = top;
    for (std::string_view row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i] == '#') set(left + static_cast<int>(i), y, colour);
      ++y;
    }
  }

 private:
  void set(int x, int y, Pixel colour) {
    if (x < 0 || y < 0 || x >= kN || y >= kN) return;
    const auto i = static_cast<std::size_t>(y * kN + x);
    icon_.pixels[i] = colour;
    icon_.opaque[i] = true;
  }
  IconPicture& icon_;
};

// A shape with a black rim: the shape grown by `rim` in black, then the
// shape itself in its colour on top.
void rimmed(Painter& p, const std::function<bool(Point, double)>& inside_grown, Pixel colour, double rim = 1.3) {
  p.shape([&](Point q) { return inside_grown(q, rim); }, kOutline);
  p.shape([&](Point q) { return inside_grown(q, 0.0); }, colour);
}

bool in_ellipse(Point q, double cx, double cy, double rx, double ry) {
  const double dx = (q.x - cx) / rx, dy = (q.y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// Inside a triangle grown outward by `grow` pixels; the corners may come in
// either turning direction.
bool in_triangle(Point q, std::initializer_list<Point> corners, double grow) {
  const Point* c = corners.begin();
  const double area2 = (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[1].y - c[0].y) * (c[2].x - c[0].x);
  const double side = area2 > 0 ? 1.0 : -1.0;
  for (int i = 0; i < 3; ++i) {
    const Point a = c[i], b = c[(i + 1) % 3];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double len = std::sqrt(ex * ex + ey * ey);
    // Signed distance to the edge, positive inside.
    const double d = side * (ex * (q.y - a.y) - ey * (q.x - a.x)) / len;
    if (d < -grow) return false;
  }
  return true;
}

void exclamation(IconPicture& icon) {
  Painter p(icon);
  const auto triangle = [](Point q, double grow) {
    return in_triangle(q, {{0.0, -14.0}, {-14.5, 13.5}, {14.5, 13.5}}, grow);
  };
  rimmed(p, triangle, kYellow);
  p.art(14, 9,
        {"####", "####", "####", "####", "####", "####", ".##.", ".##.", ".##.", ".##.", ".##.", "", "", ".##.", "####",
         "####", ".##."},
        kOutline);
}

void question(IconPicture& icon) {
  Painter p(icon);
  // A speech bubble: a round body with a tail to the lower left.
  const auto bubble = [](Point q, double grow) {
    return in_ellipse(q, 0.5, -3.0, 14.0 + grow, 11.5 + grow) ||
           in_triangle(q, {{-10.0, 4.0}, {-12.5, 14.0}, {-3.0, 7.0}}, grow);
  };
  rimmed(p, bubble, kWhite);
  p.art(11, 4,
        {"..######..", ".########.", "###....###", "###....###", "......####", ".....####.", "....####..", "....###...",
         "....###...", "", "....###...", "....###...", "....###..."},
        kNavy);
}

void stop(IconPicture& icon) {
  Painter p(icon);
  const auto octagon = [](Point q, double grow) {
    const double ax = std::abs(q.x), ay = std::abs(q.y);
    return ax <= 14.0 + grow && ay <= 14.0 + grow && ax + ay <= 20.0 + grow * 1.4142;
  };
  rimmed(p, octagon, kRed);
  // A thick white cross.
  p.shape(
      [](Point q) {
        const double ax = std::abs(q.x), ay = std::abs(q.y);
        return ax <= 8.0 && ay <= 8.0 && std::abs(ax - ay) <= 2.3;
      },
      kWhite);
}

void information(IconPicture& icon) {
  Painter p(icon);
  rimmed(
      p, [](Point q, double grow) { return in_ellipse(q, 0.0, 0.0, 14.0 + grow, 14.0 + grow); }, kWhite);
  p.art(12, 5,
        {"...###..", "..#####.", "...###..", "", "", ".#####..", "...###..", "...###..", "...###..", "...###..",
         "...###..", "...###..", "...###..", "...###..", ".#######", ".#######"},
        kBlue);
}

// The program's own: a spiral turning into the middle, like its tunnel.
void spiral(IconPicture& icon) {
  Painter p(icon);
  const auto disc = [](Point q, double grow) { return in_ellipse(q, 0.0, 0.0, 14.0 + grow, 14.0 + grow); };
  rimmed(p, disc, kNavy);
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kTurnWidth = 4.6;  // pixels between two turns
  p.shape(
      [&](Point q) {
        const double r = std::sqrt(q.x * q.x + q.y * q.y);
        if (r > 12.5 || r < 1.0) return false;
        const double turn = r / kTurnWidth - (std::atan2(q.y, q.x) + kPi) / (2.0 * kPi);
        return turn - std::floor(turn) < 0.42;
      },
      kCyan);
  p.shape([](Point q) { return q.x * q.x + q.y * q.y <= 2.3; }, kWhite);
}

std::array<IconPicture, 5> make_icons() {
  std::array<IconPicture, 5> icons{};
  exclamation(icons[0]);
  question(icons[1]);
  stop(icons[2]);
  information(icons[3]);
  spiral(icons[4]);
  return icons;
}

}  // namespace

const IconPicture& alert_icon(int number) {
  static const std::array<IconPicture, 5> icons = make_icons();
  return icons[static_cast<std::size_t>(std::clamp(number, 1, 5) - 1)];
}

void draw_icon(Canvas& canvas, int x, int y, const IconPicture& icon) {
  for (int iy = 0; iy < IconPicture::kSize; ++iy)
    for (int ix = 0; ix < IconPicture::kSize; ++ix) {
      const auto i = static_cast<std::size_t>(iy * IconPicture::kSize + ix);
      if (icon.opaque[i]) canvas.plot(x + ix, y + iy, icon.pixels[i]);
    }
}

}  // namespace somnara
