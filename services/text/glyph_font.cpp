/*
 * Unpacks the built-in font from one bit to one byte a pixel, all 256 glyphs on the first call of
 * system(), so that later lookups and width sums only read.
 */
#include "services/text/glyph_font.h"

#include <cstddef>

#include "services/text/font_data.h"

namespace somnara {
namespace {

Glyph unpacked(const font_data::Cell& cell, int height) {
  Glyph g;
  g.advance = cell.advance;
  g.width = cell.width;
  g.left = cell.left;
  const std::size_t pixels = static_cast<std::size_t>(cell.width) * static_cast<std::size_t>(height);
  g.mask.assign(pixels, 0);
  const std::uint8_t* ink = font_data::kInk + cell.ink;
  for (std::size_t i = 0; i < pixels; ++i) {
    // Rows follow each other without padding, so i counts through the whole mask: pixel 10 is bit
    // 0x20 of byte 1.
    if ((ink[i / 8] & (0x80u >> (i % 8))) != 0) g.mask[i] = 1;
  }
  return g;
}

}  // namespace

const GlyphFont& GlyphFont::system() {
  static const GlyphFont font = [] {
    GlyphFont f;
    f.height_ = font_data::kMetrics.height;
    f.line_skip_ = font_data::kMetrics.line_skip;
    for (std::size_t code = 0; code < f.glyphs_.size(); ++code) {
      f.glyphs_[code] = unpacked(font_data::kCells[code], f.height_);
    }
    return f;
  }();
  return font;
}

int GlyphFont::text_width(std::string_view text) const {
  int w = 0;
  // Plain char may be signed, and codes from 128 up would then be negative without the cast.
  for (char c : text) w += glyphs_[static_cast<std::uint8_t>(c)].advance;
  return w;
}

}  // namespace somnara
