// One bitmap font face (PCF or BDF, as FreeType reads them) at its first
// strike, giving each character's pixels placed in a line box of the
// face's ascent plus descent. Glyphs are taken as designed: no scaling, no
// hinting, no smoothing.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>
#include <vector>

namespace make_font {

struct Cell {
  int advance = 0;        // pen advance in pixels
  int left = 0;           // mask x offset from the pen position
  int width = 0;          // mask width; 0: the glyph has no ink
  std::vector<bool> ink;  // width x line height, 1 = ink
};

class BitmapStrike {
 public:
  BitmapStrike(FT_Library library, const std::string& path);
  ~BitmapStrike();
  BitmapStrike(const BitmapStrike&) = delete;
  BitmapStrike& operator=(const BitmapStrike&) = delete;

  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  // The glyph of a Unicode code point, or nothing when the face lacks it.
  std::optional<Cell> glyph(char32_t code_point) const;

 private:
  FT_Face face_ = nullptr;
  int ascent_ = 0;
  int descent_ = 0;
};

}  // namespace make_font
