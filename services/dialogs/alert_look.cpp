#include "services/dialogs/alert_look.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "services/dialogs/alert_icons.h"
#include "services/screen/palette.h"
#include "services/screen/raster.h"

namespace somnara {
namespace {

constexpr Pixel kFrameBand = rgb(0, 0, 128);  // the thick frame, as an active dialog's
constexpr Pixel kCaptionBar = rgb(0, 0, 128);
constexpr int kFrameBandWidth = kAlertFrame - 2;  // between the outer and inner black lines

Rect inset(const Rect& r, int d) { return {r.x0 + d, r.y0 + d, r.x1 - d, r.y1 - d}; }

Canvas canvas_on(Framebuffer& fb, const Rect& clip) {
  const Rect visible = clip.intersect(Rect::xywh(0, 0, fb.width, fb.height));
  std::vector<Rect> region;
  if (!visible.empty()) region.push_back(visible);
  return Canvas(fb, std::move(region), 0, 0);
}

void fill(Canvas& c, const Rect& r, Pixel colour) { c.fill(r, Brush::solid(colour)); }

// A one-pixel outline just inside r.
void outline(Canvas& c, const Rect& r, Pixel colour) {
  fill(c, {r.x0, r.y0, r.x1, r.y0 + 1}, colour);
  fill(c, {r.x0, r.y1 - 1, r.x1, r.y1}, colour);
  fill(c, {r.x0, r.y0, r.x0 + 1, r.y1}, colour);
  fill(c, {r.x1 - 1, r.y0, r.x1, r.y1}, colour);
}

// The row of the font's baseline: the first row below the ink of "x".
int baseline_row(const GlyphFont& font) {
  const Glyph& g = font.glyph('x');
  int last = font.height() - 1;
  for (int y = 0; y < font.height(); ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.mask[static_cast<std::size_t>(y * g.width + x)] != 0) last = y;
  return last + 1;
}

// A dotted rectangle outline, every other pixel, corners inclusive.
void dotted(Canvas& c, int x0, int y0, int x1, int y1, Pixel colour) {
  for (int x = x0; x <= x1; ++x) {
    if (((x + y0) & 1) == 0) c.plot(x, y0, colour);
    if (((x + y1) & 1) == 0) c.plot(x, y1, colour);
  }
  for (int y = y0 + 1; y < y1; ++y) {
    if (((x0 + y) & 1) == 0) c.plot(x0, y, colour);
    if (((x1 + y) & 1) == 0) c.plot(x1, y, colour);
  }
}

void draw_frame(Canvas& c, const Rect& box) {
  outline(c, box, kBlack);
  for (int i = 1; i <= kFrameBandWidth; ++i) outline(c, inset(box, i), kFrameBand);
  outline(c, inset(box, kAlertFrame - 1), kBlack);
}

// The caption bar of a message box: the system-menu box at the left, the
// title centred in white, a black line under it.
void draw_caption(Framebuffer& fb, const Rect& bar, std::string_view title, const GlyphFont& font) {
  Canvas c = canvas_on(fb, bar);
  const int h = bar.height() - 1;
  fill(c, {bar.x0, bar.y0, bar.x1, bar.y0 + h}, kCaptionBar);
  fill(c, {bar.x0, bar.y0 + h, bar.x1, bar.y1}, kBlack);
  const Rect menu{bar.x0, bar.y0, bar.x0 + h, bar.y0 + h};
  fill(c, menu, kLightGrey);
  fill(c, {menu.x1 - 1, menu.y0, menu.x1, menu.y1}, kBlack);
  const int mid = menu.y0 + h / 2;
  fill(c, {menu.x0 + 3, mid - 1, menu.x1 - 4, mid + 1}, kWhite);
  outline(c, {menu.x0 + 3, mid - 2, menu.x1 - 3, mid + 2}, kBlack);
  const Rect text_area{menu.x1, bar.y0, bar.x1, bar.y0 + h};
  Canvas tc = canvas_on(fb, text_area);
  const int tw = font.text_width(title);
  const int tx = std::max(text_area.x0 + 2, (text_area.x0 + text_area.x1 - tw) / 2);
  tc.text(tx, text_area.y0 + (h - font.height()) / 2, title, kWhite, kCaptionBar, font);
}

}  // namespace

void draw_alert_button(Framebuffer& fb, const Rect& r, const Rect& clip, const AlertLabel& label, ButtonLook look,
                       const GlyphFont& font) {
  Canvas c = canvas_on(fb, r.intersect(clip));
  fill(c, r, kLightGrey);
  // Black outline with its corner pixels left out, which rounds the button
  // off; the default button gets a second, full ring inside it.
  fill(c, {r.x0 + 1, r.y0, r.x1 - 1, r.y0 + 1}, kBlack);
  fill(c, {r.x0 + 1, r.y1 - 1, r.x1 - 1, r.y1}, kBlack);
  fill(c, {r.x0, r.y0 + 1, r.x0 + 1, r.y1 - 1}, kBlack);
  fill(c, {r.x1 - 1, r.y0 + 1, r.x1, r.y1 - 1}, kBlack);
  int border = 1;
  if (look.is_default) {
    outline(c, inset(r, 1), kBlack);
    border = 2;
  }
  const Rect in = inset(r, border);
  int shift = 0;
  if (look.pressed) {
    // Sunk: a shadow line at the top and left, the label one pixel down and
    // to the right.
    fill(c, {in.x0, in.y0, in.x1, in.y0 + 1}, kGrey);
    fill(c, {in.x0, in.y0, in.x0 + 1, in.y1}, kGrey);
    shift = 1;
  } else {
    // Raised: white light from the top left, a two-pixel shadow bottom right.
    fill(c, {in.x0, in.y0, in.x1 - 1, in.y0 + 1}, kWhite);
    fill(c, {in.x0, in.y0, in.x0 + 1, in.y1 - 1}, kWhite);
    fill(c, {in.x0 + 1, in.y1 - 1, in.x1, in.y1}, kGrey);
    fill(c, {in.x0 + 2, in.y1 - 2, in.x1, in.y1 - 1}, kGrey);
    fill(c, {in.x1 - 1, in.y0 + 1, in.x1, in.y1}, kGrey);
    fill(c, {in.x1 - 2, in.y0 + 2, in.x1 - 1, in.y1}, kGrey);
  }
  if (label.shown.empty()) return;

  // The label, centred, cut at the bevel.
  Canvas face = canvas_on(fb, inset(in, 1).intersect(clip));
  const int tw = font.text_width(label.shown);
  const int lx = r.x0 + (r.width() - tw) / 2 + shift;
  const int ly = r.y0 + (r.height() - font.height()) / 2 + shift;
  face.text(lx, ly, label.shown, kBlack, kLightGrey, font);
  if (label.access_index >= 0) {
    const std::string before = label.shown.substr(0, static_cast<std::size_t>(label.access_index));
    const int ux = lx + font.text_width(before);
    const int uw =
        font.glyph(static_cast<std::uint8_t>(label.shown[static_cast<std::size_t>(label.access_index)])).advance;
    const int uy = ly + baseline_row(font) + 1;
    fill(face, {ux, uy, ux + std::max(uw - 1, 1), uy + 1}, kBlack);
  }
  if (look.focused) dotted(face, lx - 2, ly, lx + tw + 1, ly + font.height() - 1, kBlack);
}

void draw_alert_box(Framebuffer& fb, const AlertLayout& layout, const AlertContent& content, int icon,
                    std::string_view caption, const std::vector<ButtonLook>& buttons, const GlyphFont& font) {
  Canvas c = canvas_on(fb, layout.box);
  draw_frame(c, layout.box);
  if (!layout.caption.empty()) draw_caption(fb, layout.caption, caption, font);
  fill(c, layout.client, kLightGrey);

  Canvas inside = canvas_on(fb, layout.client);
  if (layout.has_icon) draw_icon(inside, layout.icon_x, layout.icon_y, alert_icon(icon));
  // Lines are never wrapped: what passes the right edge is cut off there.
  int y = layout.text_y;
  for (const std::string& line : content.lines) {
    inside.text(layout.text_x, y, line, kBlack, kLightGrey, font);
    y += layout.line_height;
  }
  for (std::size_t i = 0; i < layout.buttons.size() && i < content.labels.size(); ++i) {
    const ButtonLook look = i < buttons.size() ? buttons[i] : ButtonLook{};
    draw_alert_button(fb, layout.buttons[i], layout.client, content.labels[i], look, font);
  }
}

}  // namespace somnara
