// Rectangles in screen or client pixels. Half-open: [x0, x1) x [y0, y1).
#pragma once

#include <algorithm>
#include <vector>

namespace somnara {

struct Rect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  static Rect xywh(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
  // From two inclusive corners in any order.
  static Rect corners(int ax, int ay, int bx, int by) {
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1};
  }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  Rect intersect(const Rect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  Rect offset(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
  bool operator==(const Rect&) const = default;
};

// a minus b, as up to four rectangles.
inline void subtract(const Rect& a, const Rect& b, std::vector<Rect>& out) {
  Rect i = a.intersect(b);
  if (i.empty()) {
    if (!a.empty()) out.push_back(a);
    return;
  }
  if (a.y0 < i.y0) out.push_back({a.x0, a.y0, a.x1, i.y0});
  if (i.y1 < a.y1) out.push_back({a.x0, i.y1, a.x1, a.y1});
  if (a.x0 < i.x0) out.push_back({a.x0, i.y0, i.x0, i.y1});
  if (i.x1 < a.x1) out.push_back({i.x1, i.y0, a.x1, i.y1});
}

// A region as a list of disjoint rectangles.
inline std::vector<Rect> subtract_all(std::vector<Rect> region, const Rect& cut) {
  std::vector<Rect> out;
  for (const Rect& r : region) subtract(r, cut, out);
  return out;
}

}  // namespace somnara
