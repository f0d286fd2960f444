// make_font <strike.pcf.gz> <own.bdf> <out.cpp>: turns the program's one
// font, a bold proportional bitmap strike, into one-bit glyphs for the 256
// Windows-1252 codes and writes them as a C++ source compiled into the text
// area, so that the program itself needs neither a font file nor a font
// library at run time. Glyphs of the project's own BDF file take precedence
// over the strike's (its star is too small to read as one); codes below 32
// are drawn as a space, and codes without any glyph as the BDF's U+FFFD box.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "font/bitmap_strike.h"

namespace {

using make_font::BitmapStrike;
using make_font::Cell;

// A blank row between lines, so that the umlaut dots of one line never
// touch the descenders of the line above.
constexpr int kExternalLeading = 1;
constexpr char32_t kNoGlyph = 0xFFFD;

// One Windows-1252 byte as a Unicode code point; nothing for the five codes
// Windows-1252 leaves undefined.
std::optional<char32_t> cp1252_to_unicode(iconv_t cd, std::uint8_t code) {
  char in[1] = {static_cast<char>(code)};
  std::uint32_t out = 0;
  char* inp = in;
  char* outp = reinterpret_cast<char*>(&out);
  std::size_t inleft = 1, outleft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1) || outleft != 0) return std::nullopt;
  return static_cast<char32_t>(out);
}

Cell glyph_for(const BitmapStrike& own, const BitmapStrike& strike, std::optional<char32_t> code_point) {
  if (code_point) {
    if (auto cell = own.glyph(*code_point)) return *cell;
    if (auto cell = strike.glyph(*code_point)) return *cell;
  }
  if (auto cell = own.glyph(kNoGlyph)) return *cell;
  throw std::runtime_error("the program's own BDF lacks the U+FFFD box");
}

// The ink bits packed eight a byte, most significant first.
std::vector<std::uint8_t> packed(const std::vector<bool>& ink) {
  std::vector<std::uint8_t> bytes((ink.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < ink.size(); ++i) {
    if (ink[i]) bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] | (0x80u >> (i % 8)));
  }
  return bytes;
}

void write_source(std::ofstream& out, const std::vector<Cell>& cells, int height) {
  out << "// Made by tools/font/make_font: do not edit.\n"
         "#include \"services/text/font_data.h\"\n\n"
         "namespace somnara::font_data {\n\n"
      << "const Metrics kMetrics{" << height << ", " << height + kExternalLeading << "};\n\n"
      << "// advance, mask x offset, mask width, first byte in kInk\n"
         "const Cell kCells[256] = {\n";
  std::vector<std::uint8_t> ink;
  for (std::size_t code = 0; code < cells.size(); ++code) {
    const Cell& c = cells[code];
    out << "    {" << c.advance << ", " << c.left << ", " << c.width << ", " << ink.size() << "},  // " << code << "\n";
    const std::vector<std::uint8_t> bytes = packed(c.ink);
    ink.insert(ink.end(), bytes.begin(), bytes.end());
  }
  out << "};\n\n"
         "const std::uint8_t kInk[] = {";
  for (std::size_t i = 0; i < ink.size(); ++i) out << (i % 16 == 0 ? "\n    " : " ") << int{ink[i]} << ",";
  out << "\n};\n\n}  // namespace somnara::font_data\n";
}

int fail(const std::string& why) {
  std::fprintf(stderr, "make_font: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: make_font <strike.pcf.gz> <own.bdf> <out.cpp>");
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return fail("FreeType does not start");
  iconv_t cd = iconv_open("UTF-32LE", "CP1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) return fail("iconv lacks CP1252");

  std::vector<Cell> cells;
  int height = 0;
  try {
    const BitmapStrike strike(library, argv[1]);
    const BitmapStrike own(library, argv[2]);
    if (own.ascent() != strike.ascent() || own.descent() != strike.descent())
      throw std::runtime_error("the own glyphs do not share the strike's ascent and descent");
    height = strike.ascent() + strike.descent();
    for (int code = 0; code < 256; ++code) {
      const auto code_point =
          code < 32 ? std::optional<char32_t>(U' ') : cp1252_to_unicode(cd, static_cast<std::uint8_t>(code));
      cells.push_back(glyph_for(own, strike, code_point));
    }
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  iconv_close(cd);
  FT_Done_FreeType(library);

  std::ofstream out(argv[3], std::ios::binary);
  if (!out) return fail(std::string("cannot write ") + argv[3]);
  write_source(out, cells, height);
  return out ? 0 : fail(std::string("cannot write ") + argv[3]);
}
