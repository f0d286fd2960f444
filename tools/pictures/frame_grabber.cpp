/*
 * Splits the canvas into brightness and two colour differences, blurs each plane on its own, and
 * then rebuilds every pixel from the blurred planes with vignette, grain and darker odd rows. The
 * palette reduction comes last. Blurring the planes apart is what lets colour spread sideways
 * while the brightness keeps more of its detail.
 */
#include "pictures/frame_grabber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "pictures/vga_palette.h"

namespace somnara::tools {
namespace {

struct Yuv {
  double y = 0, u = 0, v = 0;
};

Yuv to_yuv(Rgb c) {
  const double y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  return {y, 0.492 * (c.b - y), 0.877 * (c.r - y)};
}

// Undoes to_yuv: red and blue come straight from their differences, and green is what the
// brightness sum leaves over, so it has to be worked out last.
Rgb to_rgb(Yuv c) {
  const double r = c.y + c.v / 0.877, b = c.y + c.u / 0.492;
  return {r, (c.y - 0.299 * r - 0.114 * b) / 0.587, b};
}

// A Gaussian blur of one channel, separably, with edge pixels repeated.
std::vector<double> blurred(const std::vector<double>& in, int w, int h, double sigma_x, double sigma_y) {
  // Three sigmas each way: sigma 2.6 reaches 8 pixels and gives 17 weights. Dividing by their sum
  // keeps flat areas at their value. Sigma must be above zero.
  auto kernel = [](double sigma) {
    const int reach = static_cast<int>(std::ceil(sigma * 3));
    std::vector<double> k(static_cast<std::size_t>(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i)
      sum += k[static_cast<std::size_t>(i + reach)] = std::exp(-0.5 * i * i / (sigma * sigma));
    for (double& v : k) v /= sum;
    return k;
  };
  // Writes to a fresh vector, since blurring in place would read neighbours already blurred. One
  // pass along each axis equals the full two-dimensional blur at far less cost.
  auto pass = [&](const std::vector<double>& src, double sigma, bool across) {
    const std::vector<double> k = kernel(sigma);
    const int reach = static_cast<int>(k.size() / 2);
    std::vector<double> out(src.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double sum = 0;
        for (int i = -reach; i <= reach; ++i) {
          const int sx = across ? std::clamp(x + i, 0, w - 1) : x, sy = across ? y : std::clamp(y + i, 0, h - 1);
          sum += k[static_cast<std::size_t>(i + reach)] * src[static_cast<std::size_t>(sy * w + sx)];
        }
        out[static_cast<std::size_t>(y * w + x)] = sum;
      }
    return out;
  };
  return pass(pass(in, sigma_x, true), sigma_y, false);
}

// Fixed grain, the same in every build.
double grain(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h >> 8) & 0xFFFF) / 65535.0 - 0.5;
}

}  // namespace

void digitise_as_video_still(Canvas& canvas) {
  const int w = canvas.width(), h = canvas.height();
  std::vector<double> luma, blue_diff, red_diff;
  for (const Rgb& p : canvas.pixels()) {
    const Yuv c = to_yuv(p);
    luma.push_back(c.y), blue_diff.push_back(c.u), red_diff.push_back(c.v);
  }
  // The camera and the tape smear colour far more than brightness.
  luma = blurred(luma, w, h, 0.8, 0.45);
  blue_diff = blurred(blue_diff, w, h, 2.6, 0.6);
  red_diff = blurred(red_diff, w, h, 2.6, 0.6);
  // The old colour is ignored: the planes were copied beforehand, so reading the left neighbour's
  // colour is not disturbed by pixels already rewritten.
  canvas.filter([&](int x, int y, Rgb) {
    const auto i = static_cast<std::size_t>(y * w + x);
    const auto shifted = static_cast<std::size_t>(y * w + std::max(0, x - 1));  // colour lags the light
    const double dx = (x - w / 2.0) / w, dy = (y - h / 2.0) / h;
    const double vignette = 1.0 - 0.55 * (dx * dx + dy * dy);
    // Black rises to 0.05 and white falls to 0.95 at the centre, before grain of at most 0.0175
    // either way. In the top left corner the vignette is 0.725.
    double lum = 0.05 + 0.9 * luma[i] * vignette + 0.035 * grain(x, y);
    if (y % 2 == 1) lum *= 0.8;  // the grabber's gap between scan lines
    return to_rgb({lum, 0.85 * blue_diff[shifted], 0.85 * red_diff[shifted]});
  });
  // Has to follow the filter, which would otherwise mix new colours into the reduced picture.
  reduce_to_vga_palette(canvas, 64, 0.06);
}

}  // namespace somnara::tools
