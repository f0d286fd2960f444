// Colours, fills, lines and rectangles in the current window.
#include <algorithm>

#include "services/input/events.h"
#include "services/screen/draw_context.h"
#include "services/screen/palette.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

// Hatch brushes 43 to 48: the lines are ink (clear bits).
constexpr std::uint8_t kHatches[6][8] = {
    {0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},  // horizontal
    {0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF},  // vertical
    {0x7F, 0xBF, 0xDF, 0xEF, 0xF7, 0xFB, 0xFD, 0xFE},  // falling to the right
    {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F},  // rising to the right
    {0xEF, 0xEF, 0xEF, 0x00, 0xEF, 0xEF, 0xEF, 0xEF},  // cross
    {0x7E, 0xBD, 0xDB, 0xE7, 0xE7, 0xDB, 0xBD, 0x7E},  // diagonal cross
};

// Line styles beyond solid: dashes, dots, dash-dot, dash-dot-dot, none.
constexpr std::uint16_t kDashes[] = {0xFFFF, 0xFFC0, 0xCCCC, 0xFF18, 0xFCCC, 0x0000};

Window* current_window() { return svc().windows.current(); }

// The dash pattern of a line style; unknown styles draw solid.
std::uint16_t line_dash(int style) {
  if (style >= 0 && style < static_cast<int>(std::size(kDashes))) return kDashes[style];
  return 0xFFFF;
}

// The current window's pen: its colour and the shared line style and width.
struct Stroke {
  Pixel colour;
  std::uint16_t dash;
  int width;
};

Stroke current_stroke(const Window& w) {
  const PenState& pen = svc().pen;
  return {w.colour(w.state.fg), line_dash(pen.line_style), pen.line_width};
}

// Outline of a rectangle, pen width w inward, drawn as bands that do not
// overlap (so that combining raster operations touch each pixel once).
void outline(Canvas& c, int x1, int y1, int x2, int y2, const Stroke& stroke) {
  const Pixel pen = stroke.colour;
  const std::uint16_t dash = stroke.dash;
  const int w = stroke.width;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (dash == 0) return;
  if (dash != 0xFFFF) {
    for (int i = 0; i < w && x1 + i <= x2 - i && y1 + i <= y2 - i; ++i) {
      const int l = x1 + i, t = y1 + i, r = x2 - i, b = y2 - i;
      c.line(l, t, r, t, pen, dash);
      c.line(r, t, r, b, pen, dash);
      c.line(r, b, l, b, pen, dash);
      c.line(l, b, l, t, pen, dash);
      if (l == r || t == b) c.plot(l, t, pen);
    }
    return;
  }
  const Brush b = Brush::solid(pen);
  const Rect all = Rect::corners(x1, y1, x2, y2);
  if (all.width() <= 2 * w || all.height() <= 2 * w) {
    c.fill(all, b);
    return;
  }
  c.fill({all.x0, all.y0, all.x1, all.y0 + w}, b);
  c.fill({all.x0, all.y1 - w, all.x1, all.y1}, b);
  c.fill({all.x0, all.y0 + w, all.x0 + w, all.y1 - w}, b);
  c.fill({all.x1 - w, all.y0 + w, all.x1, all.y1 - w}, b);
}

}  // namespace

Canvas current_canvas(bool use_mode) {
  Services& s = svc();
  Window* w = s.windows.current();
  if (w == nullptr) return Canvas(s.screen, {}, 0, 0);
  return Canvas(s.screen, s.windows.visible_client(*w), w->client.x0, w->client.y0, use_mode ? w->state.mode : 13);
}

Brush current_brush(const Window& w) {
  int fill = w.state.fill;
  if (fill < 0) fill = 1;
  const Pixel fg = w.colour(w.state.fg), bg = w.colour(w.state.bg);
  if (fill < kPatternCount) return Brush::pattern(kFillPatterns[static_cast<std::size_t>(fill)].data(), fg, bg);
  switch (fill) {
    case 37:
      return Brush::solid(kWhite);
    case 38:
      return Brush::solid(kLightGrey);
    case 39:
      return Brush::solid(kGrey);
    case 40:
      return Brush::solid(kDarkGrey);
    case 41:
      return Brush::solid(kBlack);
    case 42:
      return Brush::hollow();
    default:
      break;
  }
  // From 43 on the fill is made once, at G_DEFFILL, in the colour of that
  // moment, and later G_COLOR calls do not change it.
  if (fill <= 48) return Brush::pattern(kHatches[fill - 43], w.state.fill_ink, bg);
  return Brush::solid(w.state.fill_ink);
}

void G_COLOR(std::int16_t colour) {
  if (Window* w = current_window()) w->state.fg = colour & 255;
}

void G_BCLOR(std::int16_t colour) {
  if (Window* w = current_window()) w->state.bg = colour & 255;
}

void set_colour_entry(std::int16_t colour, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  if (Window* w = current_window()) w->state.colours[static_cast<std::size_t>(colour & 255)] = rgb(red, green, blue);
}

void G_DEFFILL(std::int16_t fill) {
  if (Window* w = current_window()) {
    w->state.fill = fill;
    w->state.fill_ink = w->colour(w->state.fg);
  }
}

void G_LINEMASK(std::int16_t style) { svc().pen.line_style = style; }

void G_LINEWIDT(std::int16_t width) { svc().pen.line_width = std::max<int>(1, width); }

void G_GRAPHMODE(std::int16_t mode) {
  if (Window* w = current_window()) {
    if (mode >= 1 && mode <= 16) w->state.mode = mode;
  }
}

void G_PBOX(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  Window* w = current_window();
  if (w == nullptr) return;
  ScreenChange change;
  Canvas c = current_canvas();
  const Stroke stroke = current_stroke(*w);
  const int lw = stroke.width;
  const Rect all = Rect::corners(x1, y1, x2, y2);
  const Rect inside{all.x0 + lw, all.y0 + lw, all.x1 - lw, all.y1 - lw};
  if (!inside.empty()) c.fill(inside, current_brush(*w));
  outline(c, x1, y1, x2, y2, stroke);
}

void G_BOX(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  Window* w = current_window();
  if (w == nullptr) return;
  ScreenChange change;
  Canvas c = current_canvas();
  outline(c, x1, y1, x2, y2, current_stroke(*w));
}

void G_RBOX(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  Window* w = current_window();
  if (w == nullptr) return;
  ScreenChange change;
  Canvas c = current_canvas();
  // The rounding's width follows the box's height and its height the box's
  // width: that is how the program's tunnel rings get their shape.
  const int ew = (static_cast<int>(y2) - y1) / 4;
  const int eh = (static_cast<int>(x2) - x1) / 4;
  const Stroke stroke = current_stroke(*w);
  if (stroke.dash == 0) return;
  int l = std::min<int>(x1, x2), r = std::max<int>(x1, x2), t = std::min<int>(y1, y2), b = std::max<int>(y1, y2);
  for (int i = 0; i < stroke.width && l <= r && t <= b; ++i, ++l, --r, ++t, --b)
    c.round_rect(l, t, r, b, std::abs(ew), std::abs(eh), stroke.colour);
}

void G_LINE(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  Window* w = current_window();
  if (w == nullptr) return;
  ScreenChange change;
  Canvas c = current_canvas();
  const Stroke stroke = current_stroke(*w);
  const int lw = stroke.width;
  if (lw <= 1) {
    c.line(x1, y1, x2, y2, stroke.colour, stroke.dash);
    return;
  }
  // A wide pen: a square stamp at every point of the thin line.
  for (int i = 0; i < lw; ++i) {
    const int d = i - lw / 2;
    if (std::abs(x2 - x1) >= std::abs(y2 - y1))
      c.line(x1, y1 + d, x2, y2 + d, stroke.colour, stroke.dash);
    else
      c.line(x1 + d, y1, x2 + d, y2, stroke.colour, stroke.dash);
  }
}

}  // namespace somnara
