#include "services/pictures/claimed_size.h"

#include <algorithm>
#include <array>

#include "services/pictures/big_endian.h"

namespace somnara {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::int16_t little_endian_signed16(Bytes b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | b[at + 1] << 8));
}

// Frame headers: 0xC0 to 0xCF except DHT (0xC4), the reserved JPG (0xC8)
// and DAC (0xCC).
bool starts_frame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that carry no length: the restart markers and TEM.
bool stands_alone(std::uint8_t marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01; }

constexpr std::uint8_t kStartOfImage = 0xD8, kEndOfImage = 0xD9, kStartOfScan = 0xDA;

// The position just past the next marker at or after `pos`, skipping stray
// bytes and fill bytes (0xFF) as a decoder does; 0xFF 0x00 is no marker.
std::optional<std::size_t> next_marker(Bytes file, std::size_t pos) {
  for (;;) {
    while (pos < file.size() && file[pos] != 0xFF) ++pos;
    while (pos < file.size() && file[pos] == 0xFF) ++pos;
    if (pos >= file.size()) return std::nullopt;
    if (file[pos] != 0x00) return pos + 1;
    ++pos;
  }
}

constexpr std::size_t kPcxHeaderSize = 128;

}  // namespace

std::optional<ClaimedSize> jpeg_claimed_size(Bytes file) {
  if (file.size() < 2 || file[0] != 0xFF || file[1] != kStartOfImage) return std::nullopt;
  std::size_t pos = 2;
  for (;;) {
    const auto after = next_marker(file, pos);
    if (!after) return std::nullopt;
    const std::uint8_t marker = file[*after - 1];
    pos = *after;
    if (stands_alone(marker)) continue;
    if (marker == kStartOfImage || marker == kEndOfImage || marker == kStartOfScan) return std::nullopt;
    if (file.size() - pos < 2) return std::nullopt;
    const std::uint32_t length = big_endian(file, pos, 2);
    if (length < 2) return std::nullopt;
    if (starts_frame(marker)) {
      // Length, sample precision, then the height and the width.
      if (file.size() - pos < 7) return std::nullopt;
      return ClaimedSize{big_endian(file, pos + 5, 2), big_endian(file, pos + 3, 2)};
    }
    if (file.size() - pos < length) return std::nullopt;
    pos += length;
  }
}

std::optional<ClaimedSize> png_claimed_size(Bytes file) {
  static constexpr std::array<std::uint8_t, 16> kStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                          0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  if (file.size() < kStart.size() + 8 || !std::equal(kStart.begin(), kStart.end(), file.begin())) return std::nullopt;
  return ClaimedSize{big_endian(file, 16, 4), big_endian(file, 20, 4)};
}

std::optional<ClaimedSize> pcx_claimed_size(Bytes file) {
  if (file.size() < kPcxHeaderSize) return std::nullopt;
  const int first_x = little_endian_signed16(file, 4), first_y = little_endian_signed16(file, 6);
  const int last_x = little_endian_signed16(file, 8), last_y = little_endian_signed16(file, 10);
  return ClaimedSize{last_x - first_x + 1, last_y - first_y + 1};
}

std::size_t jpeg_scan_count(Bytes file) {
  if (file.size() < 2 || file[0] != 0xFF || file[1] != kStartOfImage) return 0;
  std::size_t scans = 0, pos = 2;
  for (;;) {
    // Coded data after a scan header ends at the next marker; a restart
    // marker within it carries on the same scan.
    const auto after = next_marker(file, pos);
    if (!after) return scans;
    const std::uint8_t marker = file[*after - 1];
    pos = *after;
    if (stands_alone(marker)) continue;
    if (marker == kStartOfImage || marker == kEndOfImage) return scans;
    if (file.size() - pos < 2) return scans;
    const std::uint32_t length = big_endian(file, pos, 2);
    if (length < 2) return scans;
    if (marker == kStartOfScan) ++scans;
    pos += std::min<std::size_t>(length, file.size() - pos);
  }
}

bool pcx_line_size_fits(Bytes file) {
  const auto size = pcx_claimed_size(file);
  if (!size || size->width < 1) return false;
  const std::int64_t bits_per_pixel = file[3];
  const std::int64_t line = little_endian_signed16(file, 66);
  const std::int64_t needed = (size->width * bits_per_pixel + 7) / 8;
  return line >= 1 && line <= (needed + 3) / 4 * 4;
}

}  // namespace somnara
