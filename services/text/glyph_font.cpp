#include "services/text/glyph_font.h"

#include <SDL2/SDL_ttf.h>
#include <iconv.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>

namespace somnara {
namespace {

constexpr int kPointSize = 13;

const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};

// One Windows-1252 byte as UTF-8, through iconv. Codes that Windows-1252
// leaves undefined come back as U+FFFD.
std::string cp1252_to_utf8(std::uint8_t code) {
  static iconv_t cd = iconv_open("UTF-8", "CP1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv lacks CP1252");
  char in[1] = {static_cast<char>(code)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  std::size_t inleft = 1, outleft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1)) return "\xEF\xBF\xBD";
  return std::string(out, sizeof out - outleft);
}

}  // namespace

const GlyphFont& GlyphFont::system() {
  static GlyphFont font;
  static std::once_flag once;
  std::call_once(once, [] {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
    TTF_Font* ttf = nullptr;
    for (const char* path : kFontCandidates) {
      if (std::filesystem::exists(path) && (ttf = TTF_OpenFont(path, kPointSize)) != nullptr) break;
    }
    if (ttf == nullptr) throw std::runtime_error("the font (fonts-liberation2) is not installed");
    TTF_SetFontHinting(ttf, TTF_HINTING_MONO);
    TTF_SetFontKerning(ttf, 0);
    font.height_ = TTF_FontHeight(ttf);
    font.line_skip_ = TTF_FontLineSkip(ttf);
    for (int code = 0; code < 256; ++code) {
      Glyph& g = font.glyphs_[static_cast<std::size_t>(code)];
      std::string utf8 = code < 32 ? std::string(" ") : cp1252_to_utf8(static_cast<std::uint8_t>(code));
      SDL_Surface* s = TTF_RenderUTF8_Solid(ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255});
      int advance = 0;
      TTF_SizeUTF8(ttf, utf8.c_str(), &advance, nullptr);
      g.advance = advance;
      if (s == nullptr) continue;
      g.width = s->w;
      g.left = 0;
      g.mask.assign(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(font.height_), 0);
      SDL_LockSurface(s);
      const int rows = std::min(s->h, font.height_);
      for (int y = 0; y < rows; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
          // Solid rendering gives an 8-bit surface: index 0 background, 1 ink.
          if (row[x] != 0) g.mask[static_cast<std::size_t>(y * s->w + x)] = 1;
        }
      }
      SDL_UnlockSurface(s);
      SDL_FreeSurface(s);
    }
    TTF_CloseFont(ttf);
  });
  return font;
}

int GlyphFont::text_width(std::string_view text) const {
  int w = 0;
  for (char c : text) w += glyphs_[static_cast<std::uint8_t>(c)].advance;
  return w;
}

}  // namespace somnara
