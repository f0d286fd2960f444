// make_font <font.ttf> <out.cpp>: rasterises the program's one font (13 px,
// monochrome hinting, no kerning) into sharp one-bit glyphs for the 256
// Windows-1252 codes and writes them as a C++ source compiled into the text
// area, so that the program itself needs neither a font file nor a
// rasteriser at run time. Codes below 32 are drawn as a space; codes that
// Windows-1252 leaves undefined as U+FFFD.
#include <SDL2/SDL_ttf.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPixelSize = 13;

struct CloseFont {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using FontPtr = std::unique_ptr<TTF_Font, CloseFont>;
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

// One Windows-1252 byte as UTF-8.
std::string cp1252_to_utf8(iconv_t cd, std::uint8_t code) {
  char in[1] = {static_cast<char>(code)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  std::size_t inleft = 1, outleft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1)) return "\xEF\xBF\xBD";
  return std::string(out, sizeof out - outleft);
}

struct Cell {
  int advance = 0;
  int width = 0;          // 0: no mask
  std::vector<bool> ink;  // width x height
};

// The glyph as TTF renders it solid: an 8-bit surface, index 0 background,
// anything else ink; rows below the font height are cut off.
Cell rasterise(TTF_Font* font, const std::string& utf8, int height) {
  Cell cell;
  TTF_SizeUTF8(font, utf8.c_str(), &cell.advance, nullptr);
  SurfacePtr s{TTF_RenderUTF8_Solid(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})};
  if (!s) return cell;
  cell.width = s->w;
  cell.ink.assign(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(height), false);
  SDL_LockSurface(s.get());
  const int rows = std::min(s->h, height);
  for (int y = 0; y < rows; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      if (row[x] != 0) cell.ink[static_cast<std::size_t>(y * s->w + x)] = true;
    }
  }
  SDL_UnlockSurface(s.get());
  return cell;
}

// The ink bits packed eight a byte, most significant first.
std::vector<std::uint8_t> packed(const std::vector<bool>& ink) {
  std::vector<std::uint8_t> bytes((ink.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < ink.size(); ++i) {
    if (ink[i]) bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] | (0x80u >> (i % 8)));
  }
  return bytes;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "make_font: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: make_font <font.ttf> <out.cpp>");
  if (TTF_Init() != 0) return fail(TTF_GetError());
  iconv_t cd = iconv_open("UTF-8", "CP1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) return fail("iconv lacks CP1252");

  std::vector<Cell> cells;
  int height = 0;
  int line_skip = 0;
  {
    FontPtr font{TTF_OpenFont(argv[1], kPixelSize)};
    if (!font) return fail(std::string(argv[1]) + ": " + TTF_GetError());
    TTF_SetFontHinting(font.get(), TTF_HINTING_MONO);
    TTF_SetFontKerning(font.get(), 0);
    height = TTF_FontHeight(font.get());
    line_skip = TTF_FontLineSkip(font.get());
    for (int code = 0; code < 256; ++code) {
      const std::string utf8 = code < 32 ? std::string(" ") : cp1252_to_utf8(cd, static_cast<std::uint8_t>(code));
      cells.push_back(rasterise(font.get(), utf8, height));
    }
  }
  iconv_close(cd);
  TTF_Quit();

  std::ofstream out(argv[2], std::ios::binary);
  if (!out) return fail(std::string("cannot write ") + argv[2]);
  out << "// Made by tools/font/make_font: do not edit.\n"
         "#include \"services/text/font_data.h\"\n\n"
         "namespace somnara::font_data {\n\n"
      << "const Metrics kMetrics{" << height << ", " << line_skip << "};\n\n"
      << "// advance, mask width, first byte in kInk\n"
         "const Cell kCells[256] = {\n";
  std::vector<std::uint8_t> ink;
  for (std::size_t code = 0; code < cells.size(); ++code) {
    out << "    {" << cells[code].advance << ", " << cells[code].width << ", " << ink.size() << "},  // " << code
        << "\n";
    const std::vector<std::uint8_t> bytes = packed(cells[code].ink);
    ink.insert(ink.end(), bytes.begin(), bytes.end());
  }
  out << "};\n\n"
         "const std::uint8_t kInk[] = {";
  for (std::size_t i = 0; i < ink.size(); ++i) out << (i % 16 == 0 ? "\n    " : " ") << int{ink[i]} << ",";
  out << "\n};\n\n}  // namespace somnara::font_data\n";
  return out ? 0 : fail(std::string("cannot write ") + argv[2]);
}
