// Pixel work on the screen buffer: every primitive is clipped to a region
// (the visible part of a window) and combined with the pixels under it by a
// raster operation. Coordinates here are client pixels of the window.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "services/screen/framebuffer.h"
#include "services/screen/geometry.h"
#include "services/text/glyph_font.h"

namespace somnara {

// One of the sixteen two-operand raster operations (1 to 16; 13 copies the
// pen). Code n is the truth table n - 1 over (pen bit, screen bit).
Pixel apply_rop(int mode, Pixel pen, Pixel dst);

struct Brush {
  enum class Kind : std::uint8_t { Solid, Pattern, Hollow };
  Kind kind = Kind::Solid;
  Pixel fg = 0;                        // solid colour, or the colour of clear pattern bits
  Pixel bg = 0;                        // colour of set pattern bits
  const std::uint8_t* bits = nullptr;  // 8 rows, MSB leftmost

  static Brush solid(Pixel c) { return {Kind::Solid, c, c, nullptr}; }
  static Brush hollow() { return {Kind::Hollow, 0, 0, nullptr}; }
  static Brush pattern(const std::uint8_t* bits, Pixel fg, Pixel bg) { return {Kind::Pattern, fg, bg, bits}; }
};

class Canvas {
 public:
  // origin: the client area's top left on the screen.
  Canvas(Framebuffer& fb, std::vector<Rect> clip, int origin_x, int origin_y, int mode = 13)
      : fb_(fb), clip_(std::move(clip)), ox_(origin_x), oy_(origin_y), mode_(mode) {}

  void plot(int x, int y, Pixel pen);
  // Fills the rectangle (client pixels, half-open) with a brush; the brush's
  // pattern is aligned to the client origin.
  void fill(const Rect& r, const Brush& brush);
  // A one-pixel line from a to b, b itself left out; style is a 16-bit dash
  // mask walked along the line (0xFFFF is solid).
  void line(int ax, int ay, int bx, int by, Pixel pen, std::uint16_t style = 0xFFFF);
  // The outline of a rectangle with rounded corners: quarters of an ellipse
  // ew wide and eh high. Corners inclusive.
  void round_rect(int x1, int y1, int x2, int y2, int ew, int eh, Pixel pen);
  // Text: each glyph's cell (advance x font height) painted in bg, the ink in
  // fg, always plain copy. Returns the width drawn.
  int text(int x, int y, std::string_view s, Pixel fg, Pixel bg, const GlyphFont& font);
  // Copies an image (row-major 0x00RRGGBB) with its top left at (x, y).
  void blit(int x, int y, int w, int h, const Pixel* pixels);

  bool any_visible() const { return !clip_.empty(); }

 private:
  Framebuffer& fb_;
  std::vector<Rect> clip_;
  int ox_, oy_;
  int mode_;
  std::uint32_t dash_phase_ = 0;
};

}  // namespace somnara
