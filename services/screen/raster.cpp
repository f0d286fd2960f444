/*
 * Draws points, fills, lines, rounded boxes, text and pixel blocks into the framebuffer. Callers
 * give client coordinates; ox_ and oy_ move them to the screen, and only pixels inside a clip_
 * rectangle are touched. mode_ decides how a colour meets the pixel already there, with 13 as the
 * short way for plain replacement. The clip rectangles must not overlap, or a fill or blit would
 * combine the shared pixels twice.
 */
#include "services/screen/raster.h"

#include <algorithm>
#include <cstdlib>

namespace somnara {

// mode - 1 is a truth table of four bits, one for each pairing of pen and screen bit. Mode 7 gives
// 6, the two cases where they differ, which is exclusive or; mode 13 gives 12, the pen alone.
Pixel apply_rop(int mode, Pixel pen, Pixel dst) {
  const unsigned table = static_cast<unsigned>(mode - 1) & 15u;
  Pixel out = 0;
  if (table & 8u) out |= pen & dst;
  if (table & 4u) out |= pen & ~dst;
  if (table & 2u) out |= ~pen & dst;
  if (table & 1u) out |= ~pen & ~dst;
  // The inverted terms set the unused top byte, which must stay 0.
  return out & 0x00FFFFFFu;
}

void Canvas::plot(int x, int y, Pixel pen) {
  const int sx = x + ox_, sy = y + oy_;
  for (const Rect& c : clip_) {
    if (c.contains(sx, sy)) {
      Pixel& p = fb_.at(sx, sy);
      p = mode_ == 13 ? pen : apply_rop(mode_, pen, p);
      // One hit is enough: going on could combine the pixel again.
      return;
    }
  }
}

void Canvas::fill(const Rect& r, const Brush& brush) {
  if (brush.kind == Brush::Kind::Hollow) return;
  const Rect screen_r = r.offset(ox_, oy_);
  for (const Rect& c : clip_) {
    const Rect part = screen_r.intersect(c);
    if (part.empty()) continue;
    for (int y = part.y0; y < part.y1; ++y) {
      // Patterns are anchored to the client origin, not to the rectangle, so fills side by side
      // join without a seam. The mask also gives 0 to 7 for negative coordinates.
      const std::uint8_t row = brush.kind == Brush::Kind::Pattern ? brush.bits[(y - oy_) & 7] : 0;
      for (int x = part.x0; x < part.x1; ++x) {
        Pixel pen = brush.fg;
        if (brush.kind == Brush::Kind::Pattern && (row & (0x80u >> ((x - ox_) & 7))) != 0) pen = brush.bg;
        Pixel& p = fb_.at(x, y);
        p = mode_ == 13 ? pen : apply_rop(mode_, pen, p);
      }
    }
  }
}

// Leaves out the end point: (0, 0) to (3, 0) draws x 0, 1 and 2, and a line of no length draws
// nothing. Joined lines thus touch their shared corners once, which matters to combining modes.
void Canvas::line(int ax, int ay, int bx, int by, Pixel pen, std::uint16_t style) {
  const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  int err = dx + dy;
  int x = ax, y = ay;
  while (x != bx || y != by) {
    if (style == 0xFFFF || (style & (0x8000u >> (dash_phase_ & 15u))) != 0) plot(x, y, pen);
    // Counts clipped and blank points too and is not reset here, so dashes run on from one line
    // into the next.
    ++dash_phase_;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

namespace {

// The points of one quarter of an ellipse with radii a, b around the origin,
// as offsets (dx, dy) with dx, dy >= 0 (midpoint algorithm).
template <class Plot>
void quarter_ellipse(long a, long b, Plot&& put) {
  // Without one radius the curve is a straight run of points; the formulas below need both.
  if (a <= 0 || b <= 0) {
    for (long i = 0; i <= a; ++i) put(i, 0L);
    for (long j = 0; j <= b; ++j) put(0L, j);
    return;
  }
  const long a2 = a * a, b2 = b * b;
  long x = 0, y = b;
  long d1 = b2 - a2 * b + a2 / 4;
  long px = 0, py = 2 * a2 * y;
  // Along the flat part x moves at every step and y only sometimes; past the point where the slope
  // turns steep, the second loop swaps the roles. Radii 2 and 2 give (0, 2), (1, 2), then (2, 1),
  // (2, 0).
  while (px < py) {
    put(x, y);
    ++x;
    px += 2 * b2;
    if (d1 < 0) {
      d1 += b2 + px;
    } else {
      --y;
      py -= 2 * a2;
      d1 += b2 + px - py;
    }
  }
  long d2 = b2 * (2 * x + 1) * (2 * x + 1) / 4 + a2 * (y - 1) * (y - 1) - a2 * b2;
  while (y >= 0) {
    put(x, y);
    --y;
    py -= 2 * a2;
    if (d2 > 0) {
      d2 += a2 - py;
    } else {
      ++x;
      px += 2 * b2;
      d2 += a2 - py + px;
    }
  }
}

}  // namespace

// ew and eh are the full width and height of the corner ellipse, cut to the box's size. One
// quarter is worked out and mirrored into the four corners.
void Canvas::round_rect(int x1, int y1, int x2, int y2, int ew, int eh, Pixel pen) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  ew = std::clamp(ew, 0, w);
  eh = std::clamp(eh, 0, h);
  const int rx = ew / 2, ry = eh / 2;
  // Corner centres; an odd ellipse dimension adds its middle column or row.
  const int lx = x1 + rx, rxc = x2 - rx, ty = y1 + ry, by = y2 - ry;
  quarter_ellipse(rx, ry, [&](long dx, long dy) {
    const int ix = static_cast<int>(dx), iy = static_cast<int>(dy);
    plot(lx - ix, ty - iy, pen);
    plot(rxc + ix, ty - iy, pen);
    plot(lx - ix, by + iy, pen);
    plot(rxc + ix, by + iy, pen);
  });
  // Straight edges between the arcs (the arcs' own end points excluded).
  const Rect top{lx + 1, y1, rxc, y1 + 1}, bottom{lx + 1, y2, rxc, y2 + 1};
  // In a box from 0 to 9 with ew and eh 4, the arcs reach 2 and 7, so each edge fills 3 to 6.
  const Rect left{x1, ty + 1, x1 + 1, by}, right{x2, ty + 1, x2 + 1, by};
  const Brush b = Brush::solid(pen);
  fill(top, b);
  // In a box one pixel high both edges are the same row, which a combining mode must not touch
  // twice. The same goes for the sides of a box one pixel wide.
  if (y2 != y1) fill(bottom, b);
  fill(left, b);
  if (x2 != x1) fill(right, b);
}

// Text replaces what is below it whatever the drawing mode, which is put back at the end. Returns
// the width of the text in pixels.
int Canvas::text(int x, int y, std::string_view s, Pixel fg, Pixel bg, const GlyphFont& font) {
  const int saved_mode = mode_;
  mode_ = 13;
  const int h = font.height();
  // All of the background first: a glyph whose ink reaches past its advance
  // (an I with circumflex, the euro sign) keeps it when its neighbour is drawn.
  const int width = font.text_width(s);
  fill(Rect::xywh(x, y, width, h), Brush::solid(bg));
  int pen_x = x;
  for (char c : s) {
    const Glyph& g = font.glyph(static_cast<std::uint8_t>(c));
    // A glyph with an empty mask draws no ink but still moves the pen.
    for (int gy = 0; gy < h && !g.mask.empty(); ++gy) {
      for (int gx = 0; gx < g.width; ++gx) {
        if (g.mask[static_cast<std::size_t>(gy * g.width + gx)] != 0) plot(pen_x + g.left + gx, y + gy, fg);
      }
    }
    pen_x += g.advance;
  }
  mode_ = saved_mode;
  return width;
}

// pixels must hold h rows of w pixels each, without gaps.
void Canvas::blit(int x, int y, int w, int h, const Pixel* pixels) {
  const Rect screen_r = Rect::xywh(x + ox_, y + oy_, w, h);
  for (const Rect& c : clip_) {
    const Rect part = screen_r.intersect(c);
    for (int sy = part.y0; sy < part.y1; ++sy) {
      // Skips the source rows and columns that the clip cuts off: if the first 5 columns are
      // hidden, reading starts at column 5.
      const Pixel* src = pixels + static_cast<std::ptrdiff_t>(sy - screen_r.y0) * w + (part.x0 - screen_r.x0);
      for (int sx = part.x0; sx < part.x1; ++sx) {
        Pixel& p = fb_.at(sx, sy);
        p = mode_ == 13 ? *src : apply_rop(mode_, *src, p);
        ++src;
      }
    }
  }
}

}  // namespace somnara
