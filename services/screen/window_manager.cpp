/*
 * Paints overlapping windows straight into one framebuffer and works out on demand which pixels of
 * each are visible: its outer rectangle, cut to the screen, minus those of the windows later in
 * order_. A new window is painted at once, while raising or closing one only queues rectangles
 * that process_redraws paints later, desktop first and then windows back to front. The code relies
 * on order_ holding exactly the numbers whose slot in windows_ is filled, and dereferences those
 * slots without a null check.
 */
#include "services/screen/window_manager.h"

#include <algorithm>

#include "services/screen/palette.h"
#include "services/screen/raster.h"

namespace somnara {
namespace {

// Frame measures, in the manner of the old desktop.
constexpr int kThinBorder = 1;
// One black pixel, two grey and one black, as draw_frame paints them. draw_frame recognises the
// sizing border by this width, so it must differ from kThinBorder.
constexpr int kSizingBorderWidth = 4;
constexpr int kCaptionHeight = 18;  // without the line under it
constexpr int kScrollBar = 17;
constexpr Pixel kCaptionColour = rgb(0, 0, 128);
constexpr Pixel kDesktop = rgb(0, 0, 0);

int border_of(std::int32_t flags) { return (flags & kSizingBorder) ? kSizingBorderWidth : kThinBorder; }

// Peels border, caption and bars off the outer rectangle. A window of 200 by 100 at (0, 0) with a
// thin border, kTitleBar and kVScroll starts as {1, 1, 199, 99} and ends as {1, 20, 182, 99}.
Rect client_of(const Rect& outer, std::int32_t flags) {
  const int b = border_of(flags);
  Rect c{outer.x0 + b, outer.y0 + b, outer.x1 - b, outer.y1 - b};
  if (flags & kTitleBar) c.y0 += kCaptionHeight + 1;
  if (flags & kVScroll) c.x1 -= kScrollBar;
  if (flags & kHScroll) c.y1 -= kScrollBar;
  // A window too small for its frame gets an empty client area instead of an inverted one.
  if (c.x1 < c.x0) c.x1 = c.x0;
  if (c.y1 < c.y0) c.y1 = c.y0;
  return c;
}

std::vector<Rect> intersect_all(const std::vector<Rect>& region, const Rect& r) {
  std::vector<Rect> out;
  for (const Rect& a : region) {
    Rect i = a.intersect(r);
    if (!i.empty()) out.push_back(i);
  }
  return out;
}

// A small raised box with a symbol, for the caption's buttons and the
// scroll bars' arrows.
void button_box(Canvas& c, const Rect& r) {
  c.fill(r, Brush::solid(kBlack));
  const Rect face{r.x0 + 1, r.y0 + 1, r.x1 - 1, r.y1 - 1};
  c.fill(face, Brush::solid(kLightGrey));
  // The white edges stop one pixel short, leaving the top right and bottom left corners to the
  // grey shadow.
  c.fill({face.x0, face.y0, face.x1 - 1, face.y0 + 1}, Brush::solid(kWhite));
  c.fill({face.x0, face.y0, face.x0 + 1, face.y1 - 1}, Brush::solid(kWhite));
  c.fill({face.x0, face.y1 - 1, face.x1, face.y1}, Brush::solid(kGrey));
  c.fill({face.x1 - 1, face.y0, face.x1, face.y1}, Brush::solid(kGrey));
}

}  // namespace

// Null means either a number out of range or a window that is not open.
Window* WindowManager::find(int number) {
  if (number < 0 || number >= kMaxWindows) return nullptr;
  return windows_[static_cast<std::size_t>(number)].get();
}

std::vector<Rect> WindowManager::visible_outer(const Window& w) const {
  std::vector<Rect> region{w.outer.intersect(Rect::xywh(0, 0, screen_.width, screen_.height))};
  if (region[0].empty()) return {};
  auto it = std::find(order_.begin(), order_.end(), w.number);
  // The first increment steps over w itself, so only windows above it are subtracted. w must
  // already be in order_, because end() cannot be advanced.
  for (++it; it != order_.end(); ++it)
    region = subtract_all(std::move(region), windows_[static_cast<std::size_t>(*it)]->outer);
  return region;
}

std::vector<Rect> WindowManager::visible_client(const Window& w) const {
  return intersect_all(visible_outer(w), w.client);
}

// Starts by filling the whole outer rectangle, client area included, with black. A caller must
// therefore repaint the client afterwards or pass a clip that leaves it out.
void WindowManager::draw_frame(const Window& w, const std::vector<Rect>& clip) {
  Canvas c(screen_, clip, 0, 0);
  const Rect o = w.outer;
  const int b = border_of(w.flags);
  // The border: black outline; a sizing border adds a grey band and a
  // second black line.
  c.fill(o, Brush::solid(kBlack));
  if (b == kSizingBorderWidth) c.fill({o.x0 + 1, o.y0 + 1, o.x1 - 1, o.y1 - 1}, Brush::solid(kLightGrey));
  // With a sizing border this is the outer rectangle inset by 3; the caption and client begin at
  // 4, so a one-pixel black ring remains.
  const Rect inner{o.x0 + b - (b == kSizingBorderWidth ? 1 : 0), o.y0 + b - (b == kSizingBorderWidth ? 1 : 0),
                   o.x1 - b + (b == kSizingBorderWidth ? 1 : 0), o.y1 - b + (b == kSizingBorderWidth ? 1 : 0)};
  if (b == kSizingBorderWidth) c.fill(inner, Brush::solid(kBlack));
  // Caption with the centred title.
  if (w.flags & kTitleBar) {
    Rect cap{o.x0 + b, o.y0 + b, o.x1 - b, o.y0 + b + kCaptionHeight};
    c.fill(cap, Brush::solid(kCaptionColour));
    c.fill({cap.x0, cap.y1, cap.x1, cap.y1 + 1}, Brush::solid(kBlack));
    Rect text_area = cap;
    if (w.flags & kSystemMenu) {
      button_box(c, {cap.x0, cap.y0, cap.x0 + kCaptionHeight, cap.y1});
      c.fill({cap.x0 + 4, cap.y0 + 8, cap.x0 + kCaptionHeight - 4, cap.y0 + 10}, Brush::solid(kBlack));
      text_area.x0 += kCaptionHeight;
    }
    // Walks left from the caption's edge, one box per button present, so a missing button leaves
    // no gap and the title gets whatever remains.
    int right = cap.x1;
    for (int bit : {kMaximiseBox, kMinimiseBox}) {
      if (!(w.flags & bit)) continue;
      Rect box{right - kCaptionHeight, cap.y0, right, cap.y1};
      button_box(c, box);
      const int cx = (box.x0 + box.x1) / 2, top = box.y0 + 6;
      for (int i = 0; i < 4; ++i) {
        // Row i is 2i + 1 pixels wide (1, 3, 5, 7). Counting down from the top points the triangle
        // up for maximise; counting up from the bottom turns it over for minimise.
        const int y = bit == kMaximiseBox ? top + i : top + 3 - i;
        c.fill({cx - i, y, cx + i + 1, y + 1}, Brush::solid(kBlack));
      }
      right -= kCaptionHeight;
    }
    text_area.x1 = right;
    const GlyphFont& font = GlyphFont::system();
    const std::string& t = titles_[static_cast<std::size_t>(w.number)];
    const int tw = font.text_width(t);
    // Centred, but never starting left of the margin, so an overlong title loses its end. In an
    // area from 20 to 120, a width of 60 starts at 40, while a width of 130 would start at 5 and
    // is moved to 22.
    const int tx = std::max(text_area.x0 + 2, (text_area.x0 + text_area.x1 - tw) / 2);
    const int ty = cap.y0 + (kCaptionHeight - font.height()) / 2;
    // Text paints the background of each glyph cell too, so without this narrower clip a long
    // title would overwrite the buttons.
    std::vector<Rect> text_clip = intersect_all(clip, text_area);
    Canvas tc(screen_, text_clip, 0, 0);
    tc.text(tx, ty, t, kWhite, kCaptionColour, font);
  }
  // Scroll bars: a light track with an arrow box at each end.
  if (w.flags & kVScroll) {
    Rect bar{w.client.x1, w.client.y0, w.client.x1 + kScrollBar, w.client.y1};
    c.fill(bar, Brush::solid(kLightGrey));
    button_box(c, {bar.x0, bar.y0, bar.x1, bar.y0 + kScrollBar});
    button_box(c, {bar.x0, bar.y1 - kScrollBar, bar.x1, bar.y1});
  }
  if (w.flags & kHScroll) {
    Rect bar{w.client.x0, w.client.y1, w.client.x1, w.client.y1 + kScrollBar};
    c.fill(bar, Brush::solid(kLightGrey));
    button_box(c, {bar.x0, bar.y0, bar.x0 + kScrollBar, bar.y1});
    button_box(c, {bar.x1 - kScrollBar, bar.y0, bar.x1, bar.y1});
  }
}

bool WindowManager::open(int number, int x, int y, int width, int height, std::int32_t flags) {
  if (number < 0 || number >= kMaxWindows) return false;
  pacer_.before_change();
  auto& slot = windows_[static_cast<std::size_t>(number)];
  // An open window keeps its rectangle, flags and drawing state; the other arguments are ignored.
  // Its visible region has to be taken before order_ changes, since afterwards it would already
  // count as frontmost.
  if (slot) {
    // Already open: to the front; whatever other windows covered is now
    // visible and waits for its redraw.
    std::vector<Rect> before = visible_outer(*slot);
    order_.erase(std::find(order_.begin(), order_.end(), number));
    order_.push_back(number);
    current_ = number;
    std::vector<Rect> exposed{slot->outer.intersect(Rect::xywh(0, 0, screen_.width, screen_.height))};
    // Only the newly visible parts are queued. What was visible before keeps its pixels, which
    // exist nowhere but in the screen buffer.
    for (const Rect& r : before) exposed = subtract_all(std::move(exposed), r);
    for (const Rect& r : exposed) slot->pending_clear.push_back(r);
    return true;
  }
  auto w = std::make_unique<Window>();
  w->number = number;
  w->flags = flags;
  w->outer = Rect::xywh(x, y, std::max(width, 0), std::max(height, 0));
  w->client = client_of(w->outer, flags);
  std::copy(kStandardColours.begin(), kStandardColours.end(), w->state.colours.begin());
  // A title set before opening, or left from an earlier window of this number, is kept.
  if (titles_[static_cast<std::size_t>(number)].empty()) titles_[static_cast<std::size_t>(number)] = "Somnara";
  // Slot and stacking order must both be filled before visible_outer, which looks the window up in
  // order_.
  slot = std::move(w);
  order_.push_back(number);
  current_ = number;
  Window& win = *slot;
  const std::vector<Rect> vis = visible_outer(win);
  draw_frame(win, vis);
  Canvas(screen_, intersect_all(vis, win.client), 0, 0).fill(win.client, Brush::solid(kWhite));
  pacer_.changed();
  return true;
}

// Queues the area for each lower window it touches and for the desktop, without asking who really
// shows there; process_redraws sorts that out.
void WindowManager::mark_uncovered(const Rect& area, int above_level) {
  for (int level = 0; level < above_level; ++level) {
    Window& v = *windows_[static_cast<std::size_t>(order_[static_cast<std::size_t>(level)])];
    Rect i = v.outer.intersect(area);
    if (!i.empty()) v.pending_clear.push_back(i);
  }
  desktop_pending_.push_back(area);
}

void WindowManager::close(int number) {
  Window* w = find(number);
  if (w == nullptr) return;
  // Copied out now, because reset() below destroys the window w points to.
  const Rect area = w->outer.intersect(Rect::xywh(0, 0, screen_.width, screen_.height));
  const auto pos = std::find(order_.begin(), order_.end(), number);
  const int level = static_cast<int>(pos - order_.begin());
  mark_uncovered(area, level);
  order_.erase(pos);
  windows_[static_cast<std::size_t>(number)].reset();
  // The highest open number becomes current, whatever the stacking and even if another window was
  // closed: with 2, 5 and 9 open, closing 5 selects 9.
  current_ = -1;
  for (int n = kMaxWindows - 1; n >= 0; --n) {
    if (windows_[static_cast<std::size_t>(n)]) {
      current_ = n;
      break;
    }
  }
}

void WindowManager::set_title(int number, std::string_view title) {
  if (number < 0 || number >= kMaxWindows) return;
  titles_[static_cast<std::size_t>(number)] = std::string(title.substr(0, 127));
  Window* w = find(number);
  if (w != nullptr && (w->flags & kTitleBar)) {
    pacer_.before_change();
    // Clipped to the rows above the client area, so draw_frame's black fill cannot wipe the
    // contents.
    draw_frame(*w, intersect_all(visible_outer(*w), {w->outer.x0, w->outer.y0, w->outer.x1, w->client.y0}));
    pacer_.changed();
  }
}

bool WindowManager::redraws_pending() const {
  if (!desktop_pending_.empty()) return true;
  for (const auto& w : windows_)
    if (w && !w->pending_clear.empty()) return true;
  return false;
}

void WindowManager::process_redraws() {
  if (!redraws_pending()) return;
  pacer_.before_change();
  // The desktop first: what no window covers any more turns black.
  std::vector<Rect> bare;
  for (const Rect& r : desktop_pending_) {
    std::vector<Rect> part{r};
    for (int n : order_) part = subtract_all(std::move(part), windows_[static_cast<std::size_t>(n)]->outer);
    bare.insert(bare.end(), part.begin(), part.end());
  }
  Canvas(screen_, bare, 0, 0).fill(Rect::xywh(0, 0, screen_.width, screen_.height), Brush::solid(kDesktop));
  desktop_pending_.clear();
  for (int n : order_) {
    Window& w = *windows_[static_cast<std::size_t>(n)];
    if (w.pending_clear.empty()) continue;
    // Visibility is computed now, not when the area was queued, so parts covered since then drop
    // out.
    const std::vector<Rect> vis = visible_outer(w);
    std::vector<Rect> clip;
    for (const Rect& p : w.pending_clear) {
      std::vector<Rect> part = intersect_all(vis, p);
      clip.insert(clip.end(), part.begin(), part.end());
    }
    w.pending_clear.clear();
    // The frame goes first, as it blackens the client inside the clip; the white fill then
    // restores it.
    draw_frame(w, clip);
    Canvas(screen_, intersect_all(clip, w.client), 0, 0).fill(w.client, Brush::solid(kWhite));
  }
  pacer_.changed();
}

}  // namespace somnara
