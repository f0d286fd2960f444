#include "pictures/vga_palette.h"

#include <libimagequant.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace somnara::tools {
namespace {

// The VGA DAC holds 6 bits per channel: 64 levels from black to full.
double dac_level(double v) { return std::round(std::clamp(v, 0.0, 1.0) * 63.0) / 63.0; }

std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// The 8 x 8 Bayer matrix, as thresholds in -0.5..0.5.
double bayer(int x, int y) {
  int rank = 0;
  for (int bit = 0; bit < 3; ++bit) {
    const int xb = (x >> bit) & 1, yb = (y >> bit) & 1;
    rank |= ((xb ^ yb) << (5 - 2 * bit)) | (yb << (4 - 2 * bit));
  }
  return (rank + 0.5) / 64.0 - 0.5;
}

struct LiqFree {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
  void operator()(liq_image* p) const { liq_image_destroy(p); }
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// The palette libimagequant chooses for these pixels, moved onto DAC levels.
std::vector<Rgb> choose_palette(const Canvas& canvas, int colours) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(canvas.pixels().size() * 4);
  for (const Rgb& p : canvas.pixels()) {
    rgba.insert(rgba.end(), {byte(p.r), byte(p.g), byte(p.b), 255});
  }
  std::unique_ptr<liq_attr, LiqFree> attr(liq_attr_create());
  if (!attr || liq_set_max_colors(attr.get(), colours) != LIQ_OK) throw std::runtime_error("bad palette size");
  std::unique_ptr<liq_image, LiqFree> image(
      liq_image_create_rgba(attr.get(), rgba.data(), canvas.width(), canvas.height(), 0.0));
  // Every picture meets the program's black screens: black must stay black.
  liq_result* raw = nullptr;
  if (!image || liq_image_add_fixed_color(image.get(), liq_color{0, 0, 0, 255}) != LIQ_OK ||
      liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
    throw std::runtime_error("no palette for the picture");
  }
  std::unique_ptr<liq_result, LiqFree> result(raw);
  const liq_palette* found = liq_get_palette(result.get());
  std::vector<Rgb> palette;
  for (unsigned i = 0; i < found->count; ++i) {
    const liq_color& e = found->entries[i];
    palette.push_back({dac_level(e.r / 255.0), dac_level(e.g / 255.0), dac_level(e.b / 255.0)});
  }
  return palette;
}

// Nearest by a distance that weighs green most and blue least, as the eye does.
const Rgb& nearest(const std::vector<Rgb>& palette, Rgb p) {
  const Rgb* best = &palette.front();
  double best_d = std::numeric_limits<double>::max();
  for (const Rgb& e : palette) {
    const double dr = e.r - p.r, dg = e.g - p.g, db = e.b - p.b;
    const double d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (d < best_d) best_d = d, best = &e;
  }
  return *best;
}

}  // namespace

void reduce_to_vga_palette(Canvas& canvas, int colours, double dither_spread) {
  const std::vector<Rgb> palette = choose_palette(canvas, colours);
  canvas.filter([&](int x, int y, Rgb p) {
    // A colour the palette holds (a flat area, black) is kept as it is;
    // only what falls between entries is dithered.
    const Rgb& plain = nearest(palette, p);
    if (std::abs(plain.r - p.r) + std::abs(plain.g - p.g) + std::abs(plain.b - p.b) < 1.5 / 255) return plain;
    const double t = bayer(x & 7, y & 7) * dither_spread;
    return nearest(palette, {p.r + t, p.g + t, p.b + t});
  });
}

}  // namespace somnara::tools
