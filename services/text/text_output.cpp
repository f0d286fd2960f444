// Text at pixel positions and printing at the window's cursor, with line
// breaks at the right edge, new lines and scrolling.
#include <algorithm>
#include <string>

#include "services/screen/draw_context.h"
#include "services/screen/palette.h"
#include "services/screen/scroll.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

int last_row_top(const Window& w, int h) { return (w.client.height() / h - 1) * h; }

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

// Scrolls owed to the window: carriage returns with nothing drawn between
// them add up and are done in one pass before the next drawing, so that a
// run of them costs one scroll, not one each.
class PendingScroll {
 public:
  PendingScroll(Window& w, int line_height) : w_(w), h_(line_height) {}
  PendingScroll(const PendingScroll&) = delete;
  PendingScroll& operator=(const PendingScroll&) = delete;

  void add() { ++lines_; }
  // Moves the client area up by the lines owed; each line's scroll leaves
  // the band from the last full line down white.
  void flush() {
    if (lines_ == 0) return;
    Services& s = svc();
    const Rect& c = w_.client;
    const LineScroll scroll{c, h_, c.y0 + last_row_top(w_, h_), kWhite};
    scroll_up(s.screen, s.windows.visible_client(w_), scroll, lines_);
    lines_ = 0;
  }

 private:
  Window& w_;
  int h_;
  int lines_ = 0;
};

void carriage_return(Window& w, int h, PendingScroll& scroll) {
  w.state.cursor_x = 0;
  if (w.state.cursor_y + h <= last_row_top(w, h))
    w.state.cursor_y += h;
  else
    scroll.add();
}

void line_feed(Window& w, int h, PendingScroll& scroll) {
  w.state.cursor_x = 0;
  if (w.state.cursor_y + h > last_row_top(w, h)) {
    scroll.add();
    w.state.cursor_y -= h;
  }
}

void draw_run(Window& w, std::string_view run, PendingScroll& scroll) {
  if (run.empty()) return;
  scroll.flush();
  Services& s = svc();
  Canvas c(s.screen, s.windows.visible_client(w), w.client.x0, w.client.y0);
  c.text(w.state.cursor_x, w.state.cursor_y, run, w.colour(w.state.fg), w.colour(w.state.bg), s.font);
}

void print(std::string_view text) {
  Window& w = printing_window();
  svc().observer.note_text(text);
  ScreenChange change;
  const GlyphFont& font = svc().font;
  const Cells cell = cells(font);
  PendingScroll scroll(w, cell.h);
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t brk = text.find_first_of("\r\n", pos);
    std::string_view run = text.substr(pos, brk == std::string_view::npos ? std::string_view::npos : brk - pos);
    if (brk == std::string_view::npos) {
      // The last run breaks at the character where it reaches the edge.
      const int width = w.client.width();
      while (!run.empty()) {
        if (w.state.cursor_x + font.text_width(run) <= width) {
          draw_run(w, run, scroll);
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
        draw_run(w, run.substr(0, fit), scroll);
        carriage_return(w, cell.h, scroll);
        run.remove_prefix(fit);
      }
      break;
    }
    // A run that ends at a line break is drawn whole, cut at the edge.
    draw_run(w, run, scroll);
    w.state.cursor_x += font.text_width(run);
    if (text[brk] == '\r')
      carriage_return(w, cell.h, scroll);
    else
      line_feed(w, cell.h, scroll);
    pos = brk + 1;
  }
  scroll.flush();
  svc().windows.mark_up_to_date(w);
}

}  // namespace

void G_TEXT(std::int16_t x, std::int16_t y, std::string_view text) {
  Window* w = svc().windows.current();
  if (w == nullptr || text.empty()) return;
  svc().observer.note_text(text);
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
