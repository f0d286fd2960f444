#include "services/screen/scroll.h"

#include <algorithm>
#include <cstring>

namespace somnara {
namespace {

struct Span {
  int x0, x1;
};
using Spans = std::vector<Span>;

// The visible columns of one screen row, left to right.
void row_spans(const std::vector<Rect>& visible, const Rect& area, int y, Spans& out) {
  out.clear();
  if (y < area.y0 || y >= area.y1) return;
  for (const Rect& r : visible) {
    const int x0 = std::max(r.x0, area.x0), x1 = std::min(r.x1, area.x1);
    if (y >= r.y0 && y < r.y1 && x0 < x1) out.push_back({x0, x1});
  }
  std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
}

// a and b are sorted and each disjoint in itself.
void intersect(const Spans& a, const Spans& b, Spans& out) {
  out.clear();
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const int x0 = std::max(a[i].x0, b[j].x0), x1 = std::min(a[i].x1, b[j].x1);
    if (x0 < x1) out.push_back({x0, x1});
    if (a[i].x1 < b[j].x1)
      ++i;
    else
      ++j;
  }
}

Pixel* row_at(Framebuffer& fb, int x, int y) { return &fb.at(x, y); }

void fill_row(Framebuffer& fb, int y, int x0, int x1, Pixel colour) {
  if (x0 < x1) std::fill(row_at(fb, x0, y), row_at(fb, x0, y) + (x1 - x0), colour);
}

}  // namespace

void scroll_up(Framebuffer& fb, const std::vector<Rect>& visible, const LineScroll& scroll, int lines) {
  if (lines <= 0) return;
  const int h = scroll.line_height;
  Spans target, kept, next, step;
  // Top to bottom: a row's source lies below it and is still unchanged.
  for (int y = scroll.area.y0; y < scroll.area.y1; ++y) {
    row_spans(visible, scroll.area, y, target);
    if (target.empty()) continue;
    // A pixel survives the scrolls only if every position it passes through
    // is visible and none of its stops before the last lies in the band.
    kept.clear();
    if (y + (lines - 1) * h < scroll.band_top) {
      kept = target;
      for (int j = 1; j <= lines && !kept.empty(); ++j) {
        row_spans(visible, scroll.area, y + j * h, next);
        intersect(kept, next, step);
        kept.swap(step);
      }
    }
    const int source_y = y + lines * h;
    std::size_t k = 0;
    for (const Span& t : target) {
      int x = t.x0;
      for (; k < kept.size() && kept[k].x0 < t.x1; ++k) {
        fill_row(fb, y, x, kept[k].x0, scroll.blank);
        std::memmove(row_at(fb, kept[k].x0, y), row_at(fb, kept[k].x0, source_y),
                     static_cast<std::size_t>(kept[k].x1 - kept[k].x0) * sizeof(Pixel));
        x = kept[k].x1;
      }
      fill_row(fb, y, x, t.x1, scroll.blank);
    }
  }
}

}  // namespace somnara
