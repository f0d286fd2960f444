#include "services/pictures/png_stream.h"

// The input is only read.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "services/pictures/big_endian.h"

namespace somnara {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kSignature = 8;
constexpr std::uint32_t kIhdr = 0x49484452, kIdat = 0x49444154, kIend = 0x49454E44, kZtxt = 0x7A545874,
                        kItxt = 0x69545874, kIccp = 0x69434350;

// Bytes of one pass of `width` x `height` pixels: each row a filter byte and
// its packed samples.
std::uint64_t pass_bytes(std::uint64_t width, std::uint64_t height, std::uint64_t bits_per_pixel) {
  if (width == 0 || height == 0) return 0;
  return height * (1 + (width * bits_per_pixel + 7) / 8);
}

// What the header calls for; nothing for a header the decoder refuses.
std::optional<std::uint64_t> raw_size(Bytes file) {
  if (file.size() < kSignature + 8 + 13 || big_endian(file, kSignature + 4, 4) != kIhdr) return std::nullopt;
  const Bytes ihdr = file.subspan(kSignature + 8, 13);
  const std::uint64_t width = big_endian(ihdr, 0, 4), height = big_endian(ihdr, 4, 4);
  const std::uint32_t depth = ihdr[8], colour_type = ihdr[9], interlace = ihdr[12];
  std::uint64_t samples = 0;
  switch (colour_type) {
    case 0:
    case 3:
      samples = 1;
      break;
    case 2:
      samples = 3;
      break;
    case 4:
      samples = 2;
      break;
    case 6:
      samples = 4;
      break;
    default:
      return std::nullopt;
  }
  const std::uint64_t bits = samples * depth;
  if (interlace == 0) return pass_bytes(width, height, bits);
  // Adam7: each pass takes every n-th column and row from an offset.
  static constexpr std::array<std::array<int, 4>, 7> kPasses = {
      {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}}};
  std::uint64_t total = 0;
  for (const auto& [x0, dx, y0, dy] : kPasses) {
    const std::uint64_t w = width > static_cast<std::uint64_t>(x0) ? (width - x0 + dx - 1) / dx : 0;
    const std::uint64_t h = height > static_cast<std::uint64_t>(y0) ? (height - y0 + dy - 1) / dy : 0;
    total += pass_bytes(w, h, bits);
  }
  return total;
}

// Inflates a zlib stream fed in pieces and counts what comes out, until the
// stream ends or breaks off or more than `limit` bytes have come.
class Inflated {
 public:
  explicit Inflated(std::uint64_t limit) : limit_(limit), ready_(inflateInit(&z_) == Z_OK), done_(!ready_) {}
  ~Inflated() {
    if (ready_) inflateEnd(&z_);
  }
  Inflated(const Inflated&) = delete;
  Inflated& operator=(const Inflated&) = delete;

  void feed(Bytes piece) {
    z_.next_in = piece.data();
    z_.avail_in = static_cast<uInt>(piece.size());
    // Until the piece is used up and zlib holds no more output for it.
    while (!done_ && !over()) {
      z_.next_out = scratch_.data();
      z_.avail_out = static_cast<uInt>(scratch_.size());
      const int result = inflate(&z_, Z_NO_FLUSH);
      count_ += scratch_.size() - z_.avail_out;
      done_ = result != Z_OK && result != Z_BUF_ERROR;
      if (z_.avail_in == 0 && z_.avail_out != 0) break;
    }
  }
  bool over() const { return count_ > limit_; }
  bool done() const { return done_; }
  std::uint64_t count() const { return count_; }

 private:
  z_stream z_{};
  std::uint64_t limit_;
  std::uint64_t count_ = 0;
  bool ready_;
  bool done_;
  std::vector<std::uint8_t> scratch_ = std::vector<std::uint8_t>(std::size_t{1} << 16);
};

// Where the compressed part of a zTXt, iTXt or iCCP chunk starts, or
// nothing when it holds none: a keyword ending in a zero byte, then for
// iTXt a compression flag, the method, a language tag and a translated
// keyword, each ending in a zero byte; for the others the method.
std::optional<std::size_t> compressed_part(std::uint32_t kind, Bytes data) {
  const auto after_zero = [&](std::size_t from) -> std::optional<std::size_t> {
    const auto end = std::find(data.begin() + static_cast<std::ptrdiff_t>(std::min(from, data.size())), data.end(), 0);
    if (end == data.end()) return std::nullopt;
    return static_cast<std::size_t>(end - data.begin()) + 1;
  };
  auto at = after_zero(0);
  if (!at) return std::nullopt;
  if (kind != kItxt) return *at + 1;
  if (*at + 2 > data.size() || data[*at] == 0) return std::nullopt;
  at = after_zero(*at + 2);
  if (at) at = after_zero(*at);
  return at;
}

}  // namespace

bool png_within_limits(Bytes file) {
  const auto allowed = raw_size(file);
  if (!allowed) return true;  // the decoder refuses it before any data
  Inflated image(*allowed);
  std::uint64_t text_left = kMaxPngTextBytes;
  bool seen_data = false;
  std::size_t pos = kSignature;
  for (;;) {
    if (file.size() - pos < 12) return false;
    const std::uint32_t length = big_endian(file, pos, 4), kind = big_endian(file, pos + 4, 4);
    if (length > 0x7FFFFFFFu || file.size() - pos - 12 < length) return false;
    if (kind == kIend) return true;
    const Bytes data = file.subspan(pos + 8, length);
    pos += 12 + std::size_t{length};
    if (kind == kIdat) {
      // The decoder stops inflating where the stream ends or breaks off.
      if (!image.done()) image.feed(data);
      if (image.over()) return false;
      seen_data = true;
    } else if (!seen_data && (kind == kZtxt || kind == kItxt || kind == kIccp)) {
      const auto start = compressed_part(kind, data);
      if (!start || *start >= data.size()) continue;
      Inflated text(text_left);
      text.feed(data.subspan(*start));
      if (text.over()) return false;
      text_left -= text.count();
    }
  }
}

}  // namespace somnara
