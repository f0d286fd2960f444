// Text at pixel positions and printing at the window's cursor, with line
// breaks at the right edge, new lines and scrolling.
#include <algorithm>
#include <string>

#include "services/screen/draw_context.h"
#include "services/screen/palette.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

struct Cells {
  int w, h;
};

// The character cell of the font: the steps of the print tabs and lines.
Cells cells(const GlyphFont& font) { return {font.average_width(), font.line_skip()}; }

Window& printing_window() {
  Services& s = svc();
  if (s.windows.current() == nullptr) {
    // Printing without a window opens a default one over the whole screen.
    s.windows.open(0, 0, 0, s.screen.width, s.screen.height, kTitleBar);
  }
  return *s.windows.current();
}

// Moves the client area up by one line; the band from the last full line
// down turns white.
void scroll(Window& w, int h) {
  Services& s = svc();
  const std::vector<Rect> vis = s.windows.visible_client(w);
  auto visible = [&](int x, int y) {
    return std::any_of(vis.begin(), vis.end(), [&](const Rect& r) { return r.contains(x, y); });
  };
  const Rect& c = w.client;
  for (int y = c.y0; y < c.y1; ++y) {
    for (int x = c.x0; x < c.x1; ++x) {
      if (!visible(x, y)) continue;
      const int sy = y + h;
      s.screen.at(x, y) = (sy < c.y1 && visible(x, sy)) ? s.screen.at(x, sy) : kWhite;
    }
  }
  const int rows = c.height() / h;
  const int last = (rows - 1) * h;
  Canvas(s.screen, vis, c.x0, c.y0).fill({0, last, c.width(), c.height()}, Brush::solid(kWhite));
}

int last_row_top(const Window& w, int h) { return (w.client.height() / h - 1) * h; }

void carriage_return(Window& w, int h) {
  w.state.cursor_x = 0;
  if (w.state.cursor_y + h <= last_row_top(w, h))
    w.state.cursor_y += h;
  else
    scroll(w, h);
}

void line_feed(Window& w, int h) {
  w.state.cursor_x = 0;
  if (w.state.cursor_y + h > last_row_top(w, h)) {
    scroll(w, h);
    w.state.cursor_y -= h;
  }
}

void draw_run(Window& w, std::string_view run) {
  Services& s = svc();
  Canvas c(s.screen, s.windows.visible_client(w), w.client.x0, w.client.y0);
  c.text(w.state.cursor_x, w.state.cursor_y, run, w.colour(w.state.fg), w.colour(w.state.bg), s.font);
}

void print(std::string_view text) {
  Window& w = printing_window();
  ScreenChange change;
  const GlyphFont& font = svc().font;
  const Cells cell = cells(font);
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t brk = text.find_first_of("\r\n", pos);
    std::string_view run = text.substr(pos, brk == std::string_view::npos ? std::string_view::npos : brk - pos);
    if (brk == std::string_view::npos) {
      // The last run breaks at the character where it reaches the edge.
      const int width = w.client.width();
      while (!run.empty()) {
        if (w.state.cursor_x + font.text_width(run) <= width) {
          draw_run(w, run);
          w.state.cursor_x += font.text_width(run);
          break;
        }
        std::size_t fit = 0;
        int used = w.state.cursor_x;
        while (fit < run.size() && used + font.glyph(static_cast<std::uint8_t>(run[fit])).advance <= width) {
          used += font.glyph(static_cast<std::uint8_t>(run[fit])).advance;
          ++fit;
        }
        if (fit == 0 && w.state.cursor_x == 0) fit = 1;  // a glyph wider than the window
        draw_run(w, run.substr(0, fit));
        carriage_return(w, cell.h);
        run.remove_prefix(fit);
      }
      break;
    }
    // A run that ends at a line break is drawn whole, cut at the edge.
    draw_run(w, run);
    w.state.cursor_x += font.text_width(run);
    if (text[brk] == '\r')
      carriage_return(w, cell.h);
    else
      line_feed(w, cell.h);
    pos = brk + 1;
  }
  svc().windows.mark_up_to_date(w);
}

}  // namespace

void G_TEXT(std::int16_t x, std::int16_t y, std::string_view text) {
  Window* w = svc().windows.current();
  if (w == nullptr || text.empty()) return;
  ScreenChange change;
  Canvas c = current_canvas(false);
  c.text(x, y, text, w->colour(w->state.fg), w->colour(w->state.bg), svc().font);
}

void G_HTAB(std::int16_t column) {
  Services& s = svc();
  if (Window* w = s.windows.current()) w->state.cursor_x = column * cells(s.font).w;
}

void G_VTAB(std::int16_t row) {
  Services& s = svc();
  if (Window* w = s.windows.current()) w->state.cursor_y = row * cells(s.font).h;
}

void G_PRCSTR0(std::string_view text) { print(text); }
void G_PRCSTRCR0(std::string_view text) { print(std::string(text) + "\r\n"); }
void G_PRCHR0(char c) { print(std::string_view(&c, 1)); }
void G_PRCHRCR0(char c) { print(std::string(1, c) + "\r\n"); }
void G_PRMKI0(std::string_view two_chars) { print(two_chars); }
void G_PRMKL0(std::string_view four_chars) { print(four_chars); }
void G_PRMKLCR0(std::string_view four_chars) { print(std::string(four_chars) + "\r\n"); }
void G_PRCR0() { print("\r\n"); }
void G_PRSVARCR(std::string_view text) { print(std::string(text) + "\r\n"); }
void G_PRSEXP0(std::string_view text) { print(text); }

}  // namespace somnara
