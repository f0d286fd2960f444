// The one font of the program: a bold bitmap font's one-bit glyphs for the
// 256 Windows-1252 codes, taken over at build time (tools/font) and
// compiled in.
// Both backends draw text from these masks, so the headless screen and the
// real window show the same pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace somnara {

struct Glyph {
  int advance = 0;                 // pen advance in pixels
  int width = 0;                   // mask width (may differ from the advance)
  int left = 0;                    // mask x offset from the pen position
  std::vector<std::uint8_t> mask;  // width x font height, 1 = ink
};

class GlyphFont {
 public:
  // The built-in font, shared and never changed (unpacked on first use).
  static const GlyphFont& system();

  int height() const { return height_; }        // ink box height of a line
  int line_skip() const { return line_skip_; }  // line distance
  // The average character width as the bitmap fonts of the time record it
  // for a proportional face: the width of a capital X. Dialog boxes are
  // reckoned in it, and labels in capitals have to fit them.
  int average_width() const { return glyphs_['X'].advance; }
  const Glyph& glyph(std::uint8_t code) const { return glyphs_[code]; }
  int text_width(std::string_view text) const;

 private:
  GlyphFont() = default;
  int height_ = 0;
  int line_skip_ = 0;
  std::array<Glyph, 256> glyphs_{};
};

}  // namespace somnara
