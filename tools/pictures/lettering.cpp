/*
 * Renders text through SDL_ttf in white and keeps only the alpha as coverage, so the colour is
 * left to the canvas's paints. Without tracking the whole line is rendered at once; with it,
 * single characters are placed side by side in one mask. Either way the blank border is cut off,
 * so the sizes that fitting_size compares are those of the ink.
 */
#include "pictures/lettering.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace somnara::tools {

const char* const kSansBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

namespace {

// The UTF-8 text split into its characters.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    // The lead byte tells the length: 0xC3 starts a two-byte character. The bytes after it are not
    // checked; at the end of the text substr takes what is left.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0)
      n = 4;
    else if (lead >= 0xE0)
      n = 3;
    else if (lead >= 0xC0)
      n = 2;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Alpha of a blended rendering as a mask.
Mask mask_of(SDL_Surface* s) {
  Mask m{s->w, s->h, std::vector<double>(static_cast<std::size_t>(s->w * s->h), 0.0)};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  for (int y = 0; y < s->h; ++y) {
    // After the conversion alpha is the top byte of each pixel. The pitch counts bytes, hence the
    // step through Uint8 before the cast to Uint32. The caller still owns s.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < s->w; ++x) m.a[static_cast<std::size_t>(y * s->w + x)] = (row[x] >> 24) / 255.0;
  }
  SDL_FreeSurface(argb);
  return m;
}

Mask cut_to_ink(const Mask& m) {
  // The bounds start inverted, so x1 is still -1 when no pixel has ink, and an empty mask is
  // returned.
  int x0 = m.w, y0 = m.h, x1 = -1, y1 = -1;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y) > 0.0) {
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  Mask out{x1 - x0 + 1, y1 - y0 + 1, {}};
  out.a.resize(static_cast<std::size_t>(out.w * out.h));
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.a[static_cast<std::size_t>(y * out.w + x)] = m.at(x + x0, y + y0);
  return out;
}

}  // namespace

Mask lettering(const char* font_path, int point_size, const std::string& text, int tracking) {
  // SDL_ttf is started on first use and left running for later calls; the font itself is opened
  // and closed on each call.
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  TTF_Font* font = TTF_OpenFont(font_path, point_size);
  if (font == nullptr) throw std::runtime_error(std::string("font missing: ") + font_path);
  TTF_SetFontKerning(font, 1);
  const SDL_Color white{255, 255, 255, 255};
  Mask line;
  if (tracking == 0) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    line = mask_of(s);
    SDL_FreeSurface(s);
  } else {
    // Letter by letter, each advanced by its own width plus the tracking.
    std::vector<std::pair<int, Mask>> placed;
    int x = 0, height = 0;
    for (const std::string& ch : characters(text)) {
      int advance = 0;
      TTF_SizeUTF8(font, ch.c_str(), &advance, nullptr);
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, ch.c_str(), white);
      placed.emplace_back(x, mask_of(s));
      height = std::max(height, s->h);
      SDL_FreeSurface(s);
      x += advance + tracking;
    }
    line = Mask{x, height, std::vector<double>(static_cast<std::size_t>(x * height), 0.0)};
    for (const auto& [left, m] : placed)
      for (int yy = 0; yy < m.h; ++yy)
        for (int xx = 0; xx < m.w && left + xx < line.w; ++xx) {
          double& dst = line.a[static_cast<std::size_t>(yy * line.w + left + xx)];
          // The maximum keeps ink where neighbouring letter masks overlap, which plain assignment
          // would wipe out with blank pixels.
          dst = std::max(dst, m.at(xx, yy));
        }
  }
  TTF_CloseFont(font);
  return cut_to_ink(line);
}

// Renders the text anew at each size from the top down, so the first fit is the largest. Pass the
// tracking that will be used for the final lettering, as it widens the mask. The floor of 4 points
// is returned without being measured.
int fitting_size(const char* font, int max_points, const std::string& text, int width, int height, int tracking) {
  for (int pt = max_points; pt > 4; --pt) {
    const Mask m = lettering(font, pt, text, tracking);
    if (m.w <= width && m.h <= height) return pt;
  }
  return 4;
}

}  // namespace somnara::tools
