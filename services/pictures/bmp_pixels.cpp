#include "services/pictures/bmp_pixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "services/pictures/fax_runs.h"

namespace somnara::bmp {
namespace {

std::size_t area(const Header& h) { return static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height); }

PixelImage blank(const Header& h, Pixel fill) {
  return PixelImage{h.width, h.height, std::vector<Pixel>(area(h), fill)};
}

Pixel fill_colour(const Header& h) { return h.palette.empty() ? 0 : h.palette.front(); }

// A colour-table entry; indices past the end of a short table are black.
Pixel lookup(const Header& h, unsigned index) { return index < h.palette.size() ? h.palette[index] : 0; }

// Uncompressed rows: each padded to four bytes, bottom row first unless the
// picture is stored top-down.
class Rows {
 public:
  explicit Rows(const Header& h)
      : h_(h), stride_((static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.bits) + 31) / 32 * 4) {}
  // Enough data for every row (the last one may lack its padding).
  bool complete() const {
    const std::size_t used = (static_cast<std::size_t>(h_.width) * static_cast<std::size_t>(h_.bits) + 7) / 8;
    return (static_cast<std::size_t>(h_.height) - 1) * stride_ + used <= h_.pixel_data.size();
  }
  // The stored row that shows as row y from the top.
  const std::uint8_t* row(int y) const {
    const int stored = h_.top_down ? y : h_.height - 1 - y;
    return h_.pixel_data.data() + static_cast<std::size_t>(stored) * stride_;
  }

 private:
  const Header& h_;
  std::size_t stride_;
};

std::uint32_t read_le(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// One channel picked out by a mask and scaled to 0..255 with rounding, so
// that the largest value of any channel width is full intensity.
class Channel {
 public:
  explicit Channel(std::uint32_t mask) : mask_(mask) {
    if (mask == 0) return;
    shift_ = std::countr_zero(mask);
    max_ = std::uint64_t{mask >> shift_};
    max_ = (std::uint64_t{1} << std::bit_width(static_cast<std::uint32_t>(max_))) - 1;
  }
  std::uint32_t operator()(std::uint32_t v) const {
    if (mask_ == 0) return 0;
    const std::uint64_t c = (v & mask_) >> shift_;
    return static_cast<std::uint32_t>((c * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  std::uint64_t max_ = 1;
};

// Uncompressed rows, each pixel read by `pixel(row, x)` from its stored row.
template <class PixelAt>
std::optional<PixelImage> decode_rows(const Header& h, PixelAt pixel) {
  const Rows rows(h);
  if (!rows.complete()) return std::nullopt;
  PixelImage img = blank(h, 0);
  Pixel* dst = img.pixels.data();
  for (int y = 0; y < h.height; ++y) {
    const std::uint8_t* src = rows.row(y);
    for (int x = 0; x < h.width; ++x) *dst++ = pixel(src, x);
  }
  return img;
}

std::optional<PixelImage> decode_indexed(const Header& h) {
  const int per_byte = 8 / h.bits;
  const unsigned mask = (1u << h.bits) - 1;
  return decode_rows(h, [&](const std::uint8_t* row, int x) {
    const int shift = 8 - h.bits * (x % per_byte + 1);
    return lookup(h, (row[x / per_byte] >> shift) & mask);
  });
}

std::optional<PixelImage> decode_bgr24(const Header& h) {
  return decode_rows(h, [](const std::uint8_t* row, int x) {
    const std::uint8_t* p = row + 3 * x;
    return rgb(p[2], p[1], p[0]);
  });
}

std::optional<PixelImage> decode_masked(const Header& h) {
  const int bytes = h.bits / 8;
  // Mask bits beyond the pixel's size select nothing.
  const std::uint32_t valid = bytes == 2 ? 0xFFFFu : 0xFFFFFFFFu;
  const Channel red(h.masks.red & valid), green(h.masks.green & valid), blue(h.masks.blue & valid);
  return decode_rows(h, [&](const std::uint8_t* row, int x) {
    const std::uint32_t v = read_le(row + bytes * x, bytes);
    return (red(v) << 16) | (green(v) << 8) | blue(v);
  });
}

// 64-bit pixels hold linear light in s2.13 fixed point (8192 is full);
// the display wants sRGB.
std::uint32_t linear_to_srgb8(std::int16_t v) {
  static const std::array<std::uint8_t, 8193> table = [] {
    std::array<std::uint8_t, 8193> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
      const double l = static_cast<double>(i) / 8192.0;
      const double s = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
      t[i] = static_cast<std::uint8_t>(std::lround(s * 255.0));
    }
    return t;
  }();
  return table[static_cast<std::size_t>(std::clamp<int>(v, 0, 8192))];
}

std::optional<PixelImage> decode_linear64(const Header& h) {
  return decode_rows(h, [](const std::uint8_t* row, int x) {
    const std::uint8_t* p = row + 8 * x;
    auto channel = [p](int i) { return linear_to_srgb8(static_cast<std::int16_t>(read_le(p + 2 * i, 2))); };
    return (channel(2) << 16) | (channel(1) << 8) | channel(0);
  });
}

// Run-length data of 4, 8 or 24-bit pixels: pairs of (count, value), or an
// escape (0, n): 0 ends the line, 1 ends the picture, 2 moves right and up
// by the next two bytes, and larger n starts n literal pixels padded to a
// 16-bit boundary. Runs are clipped at the right edge, so a file of long
// runs on a narrow picture costs no more than its bytes and pixels; the
// picture ends at its top row.
PixelImage decode_rle(const Header& h) {
  PixelImage img = blank(h, fill_colour(h));
  const std::span<const std::uint8_t> d = h.pixel_data;
  const std::size_t n = d.size();
  const int w = h.width;
  int x = 0, y = 0;  // y counts rows from the bottom
  // Writes pixel_of(k) for the first `count` pixels that still fit the row.
  auto run = [&](unsigned count, auto pixel_of) {
    const unsigned fits = std::min(count, static_cast<unsigned>(w - x));
    Pixel* dst = img.pixels.data() + static_cast<std::size_t>(h.height - 1 - y) * static_cast<std::size_t>(w) +
                 static_cast<std::size_t>(x);
    for (unsigned k = 0; k < fits; ++k) dst[k] = pixel_of(k);
    x += static_cast<int>(fits);
  };
  auto pixel24 = [&](std::size_t at) { return rgb(d[at + 2], d[at + 1], d[at]); };
  std::size_t i = 0;
  while (y < h.height && i + 2 <= n) {
    const unsigned count = d[i], value = d[i + 1];
    i += 2;
    if (count > 0) {
      if (h.bits == 24) {
        if (i + 2 > n) break;
        const Pixel p = rgb(d[i + 1], d[i], static_cast<int>(value));
        i += 2;
        run(count, [p](unsigned) { return p; });
      } else if (h.bits == 8) {
        const Pixel p = lookup(h, value);
        run(count, [p](unsigned) { return p; });
      } else {
        const Pixel even = lookup(h, value >> 4), odd = lookup(h, value & 15);
        run(count, [=](unsigned k) { return k % 2 == 0 ? even : odd; });
      }
      continue;
    }
    if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (i + 2 > n) break;
      x = std::min(w, x + d[i]);
      y += d[i + 1];
      i += 2;
    } else {
      const std::size_t bytes = h.bits == 4 ? (value + 1) / 2 : h.bits == 8 ? value : 3 * std::size_t{value};
      if (i + bytes > n) break;
      const std::size_t at = i;
      if (h.bits == 24)
        run(value, [&](unsigned k) { return pixel24(at + 3 * k); });
      else if (h.bits == 8)
        run(value, [&](unsigned k) { return lookup(h, d[at + k]); });
      else
        run(value, [&](unsigned k) { return lookup(h, k % 2 == 0 ? d[at + k / 2] >> 4 : d[at + k / 2] & 15); });
      i += bytes + bytes % 2;
    }
  }
  return img;
}

PixelImage decode_huffman(const Header& h) {
  const std::vector<std::uint8_t> runs = decode_fax_rows(h.pixel_data, h.width, h.height);
  PixelImage img = blank(h, 0);
  for (int y = 0; y < h.height; ++y) {
    const std::uint8_t* src =
        runs.data() + static_cast<std::size_t>(h.height - 1 - y) * static_cast<std::size_t>(h.width);
    Pixel* dst = img.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(h.width);
    for (int x = 0; x < h.width; ++x) dst[x] = lookup(h, src[x]);
  }
  return img;
}

}  // namespace

std::optional<PixelImage> decode_pixels(const Header& header) {
  switch (header.encoding) {
    case Encoding::Indexed:
      return decode_indexed(header);
    case Encoding::Bgr24:
      return decode_bgr24(header);
    case Encoding::Masked:
      return decode_masked(header);
    case Encoding::Linear64:
      return decode_linear64(header);
    case Encoding::Rle4:
    case Encoding::Rle8:
    case Encoding::Rle24:
      return decode_rle(header);
    case Encoding::Huffman1D:
      return decode_huffman(header);
    case Encoding::Jpeg:
    case Encoding::Png:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace somnara::bmp
