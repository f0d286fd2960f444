// Opening, closing, naming and clearing windows; the screen's size and the
// mouse pointer.
#include "services/dialogs/runtime_error.h"
#include "services/input/events.h"
#include "services/runtime.h"
#include "services/screen/draw_context.h"
#include "services/screen/palette.h"
#include "services/somnara_services.h"

namespace somnara {

void G_OPENW6(std::int16_t number, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
              std::int32_t flags) {
  if (number < 0 || number >= kMaxWindows) runtime_error(48);
  svc().windows.open(number, x, y, width, height, flags);
  note_event_now();
}

void G_CLOSEW(std::int16_t number) { svc().windows.close(number); }

WinRect G_GETWINRECT(std::int16_t number) {
  const Window* w = svc().windows.find(number);
  // A window that is not open yields an all-zero rectangle; otherwise the result is the outer
  // rectangle, frame included.
  if (w == nullptr) return {};
  return {w->outer.x0, w->outer.y0, w->outer.width(), w->outer.height()};
}

void G_TITLEW(std::int16_t number, std::string_view title) {
  svc().observer.note_text(title);
  svc().windows.set_title(number, title);
}

void G_CLEARW(std::int16_t number) {
  Services& s = svc();
  Window* w = s.windows.find(number);
  if (w == nullptr) return;
  ScreenChange change;
  // The clip stays in screen pixels, while the origin shifts drawing coordinates, so the filled
  // rectangle starts at (0, 0).
  Canvas(s.screen, s.windows.visible_client(*w), w->client.x0, w->client.y0)
      .fill(Rect::xywh(0, 0, w->client.width(), w->client.height()), Brush::solid(kWhite));
}

std::int16_t G_XRES() {
  Services& s = svc();
  const Window* w = s.windows.current();
  // The current window follows WindowManager's choice, so closing one can change this result to
  // another window's width, or to the screen's once none is left.
  return static_cast<std::int16_t>(w ? w->client.width() : s.screen.width);
}

std::int16_t G_YRES() {
  Services& s = svc();
  const Window* w = s.windows.current();
  return static_cast<std::int16_t>(w ? w->client.height() : s.screen.height);
}

int G_SHOWCURSOR(bool show) {
  Services& s = svc();
  // Calls nest: from 0, two hides give -2, and the pointer returns only after two shows bring the
  // count back to 0.
  s.cursor_count += show ? 1 : -1;
  s.display.set_cursor_visible(s.cursor_count >= 0);
  return s.cursor_count;
}

}  // namespace somnara
