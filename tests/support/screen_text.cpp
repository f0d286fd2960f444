/*
 * Checks a line of text by drawing it a second time: the expected pieces go into a framebuffer of
 * their own, which is then compared pixel by pixel with the screen. The first difference ends the
 * comparison and becomes a message with the character concerned and both colours.
 */
#include "support/screen_text.h"

#include <algorithm>
#include <cstdio>

#include "services/screen/geometry.h"
#include "services/screen/raster.h"
#include "services/text/glyph_font.h"

namespace somnara::testing {
namespace {

std::string hex(Pixel p) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(p));
  return buf;
}

// Goes through unsigned char so that a byte such as 0xC4 is not negative where char is signed; it
// comes out as the four characters \xC4.
std::string printable(std::string_view s) {
  std::string out;
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127) {
      out += c;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", u);
      out += buf;
    }
  }
  return out;
}

// Which character's cell holds column `dx` of the line: "piece 1, character
// 4 ('M')", or "after the text".
std::string place_of(const std::vector<TextPiece>& pieces, int dx, const GlyphFont& font) {
  // The pen holds the right edge of the current cell, which belongs to the next one: with advances
  // of 8 and 6, column 7 is character 0 and column 8 is character 1.
  int pen = 0;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const std::string& text = pieces[p].text;
    for (std::size_t i = 0; i < text.size(); ++i) {
      pen += font.glyph(static_cast<std::uint8_t>(text[i])).advance;
      if (dx < pen)
        return "piece " + std::to_string(p) + ", character " + std::to_string(i) + " ('" +
               printable(text.substr(i, 1)) + "')";
    }
  }
  return "after the text";
}

}  // namespace

::testing::AssertionResult shows_line(const Framebuffer& fb, int x, int y, const std::vector<TextPiece>& pieces,
                                      Pixel bg, int width) {
  const GlyphFont& font = GlyphFont::system();
  std::string all;
  for (const TextPiece& p : pieces) all += p.text;
  // Columns past the text stay in the background colour in the expected picture, so leftover ink
  // there fails as well.
  width = std::max(width, font.text_width(all));
  const int height = font.height();
  // Checked before pixels are read; a line that ends exactly at the screen's edge still fits.
  if (x < 0 || y < 0 || x + width > fb.width || y + height > fb.height)
    return ::testing::AssertionFailure() << "\"" << printable(all) << "\" would not fit on the screen at " << x << ", "
                                         << y;

  Framebuffer expected(width, height, bg);
  Canvas canvas(expected, {Rect::xywh(0, 0, width, height)}, 0, 0);
  int pen = 0;
  for (const TextPiece& p : pieces) pen += canvas.text(pen, 0, p.text, p.colour, bg, font);

  // Columns form the outer loop so that the leftmost difference is reported, which names the
  // earliest wrong character.
  for (int dx = 0; dx < width; ++dx) {
    for (int dy = 0; dy < height; ++dy) {
      const Pixel want = expected.at(dx, dy), got = fb.at(x + dx, y + dy);
      if (want != got)
        return ::testing::AssertionFailure()
               << "\"" << printable(all) << "\" at " << x << ", " << y << ": pixel " << dx << ", " << dy << " ("
               << place_of(pieces, dx, font) << ") is " << hex(got) << ", not " << hex(want);
    }
  }
  return ::testing::AssertionSuccess();
}

// The rectangle has to lie inside fb, as nothing is clipped here.
Framebuffer crop(const Framebuffer& fb, int x, int y, int width, int height) {
  Framebuffer out(width, height);
  for (int dy = 0; dy < height; ++dy)
    for (int dx = 0; dx < width; ++dx) out.at(dx, dy) = fb.at(x + dx, y + dy);
  return out;
}

}  // namespace somnara::testing
