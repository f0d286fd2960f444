#include "font/bitmap_strike.h"

#include <stdexcept>
#include <string>

namespace make_font {

BitmapStrike::BitmapStrike(FT_Library library, const std::string& path) {
  if (FT_New_Face(library, path.c_str(), 0, &face_) != 0)
    throw std::runtime_error(path + ": not a font FreeType reads");
  // A bitmap font is only ever drawn at a size it was drawn for.
  if (face_->num_fixed_sizes < 1 || FT_Select_Size(face_, 0) != 0)
    throw std::runtime_error(path + ": has no bitmap strike");
  if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0)
    throw std::runtime_error(path + ": has no Unicode character map");
  ascent_ = static_cast<int>(face_->size->metrics.ascender >> 6);
  descent_ = static_cast<int>(-(face_->size->metrics.descender >> 6));
}

BitmapStrike::~BitmapStrike() { FT_Done_Face(face_); }

std::optional<Cell> BitmapStrike::glyph(char32_t code_point) const {
  const FT_UInt index = FT_Get_Char_Index(face_, code_point);
  if (index == 0) return std::nullopt;
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return std::nullopt;
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows > 0)
    throw std::runtime_error("glyph is not a one-bit bitmap");

  Cell cell;
  cell.advance = static_cast<int>(slot->advance.x >> 6);
  cell.left = slot->bitmap_left;
  cell.width = static_cast<int>(bitmap.width);
  const int height = ascent_ + descent_;
  cell.ink.assign(static_cast<std::size_t>(cell.width) * static_cast<std::size_t>(height), false);
  // The line box is what text draws and clears, so ink above the ascent or
  // below the descent is cut off here as it would be on screen. Only
  // letters the program never prints reach past it (the top row of capitals
  // with a grave, acute, circumflex or tilde; the tail of the florin sign);
  // the umlaut capitals fit.
  const int top = ascent_ - slot->bitmap_top;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    const int y = top + row;
    if (y < 0 || y >= height) continue;
    const unsigned char* bits = bitmap.buffer + row * bitmap.pitch;
    for (int x = 0; x < cell.width; ++x) {
      if ((bits[x / 8] & (0x80u >> (x % 8))) != 0) cell.ink[static_cast<std::size_t>(y * cell.width + x)] = true;
    }
  }
  if (cell.width == 0) cell.ink.clear();
  return cell;
}

}  // namespace make_font
