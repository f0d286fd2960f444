#include "services/pictures/bmp_format.h"

#include <algorithm>

namespace somnara::bmp {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kProfileEmbedded = 0x4D424544;  // 'MBED'

enum : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kJpeg = 4, kPng = 5, kAlphaBitfields = 6 };

std::uint32_t u16(Bytes b, std::size_t at) {
  return at + 2 <= b.size() ? static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8)) : 0;
}
std::uint32_t u32(Bytes b, std::size_t at) {
  return at + 4 <= b.size()
             ? static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
                   (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24)
             : 0;
}

// The OS/2 2.x headers share the first 40 bytes with the Windows one but may
// stop early (missing fields are zero) and give compression 3 and 4 another
// meaning. A 40-byte OS/2 header cannot be told apart; its bit count decides.
bool is_os2_v2(std::uint32_t size) { return size >= 16 && size <= 64 && size != 40 && size != 52 && size != 56; }
bool is_known_size(std::uint32_t size) {
  return size == kCoreHeaderSize || (size >= 16 && size <= 64) || size == 108 || size == 124;
}

std::optional<Encoding> encoding_of(std::uint32_t header_size, std::uint32_t compression, int bits) {
  const bool os2 = is_os2_v2(header_size);
  const bool may_be_os2 = os2 || header_size == kInfoHeaderSize;
  switch (compression) {
    case kRgb:
      if (bits == 1 || bits == 2 || bits == 4 || bits == 8) return Encoding::Indexed;
      if (bits == 16 || bits == 32) return Encoding::Masked;
      if (bits == 24) return Encoding::Bgr24;
      if (bits == 64) return Encoding::Linear64;
      return std::nullopt;
    case kRle8:
      return bits == 8 ? std::optional(Encoding::Rle8) : std::nullopt;
    case kRle4:
      return bits == 4 ? std::optional(Encoding::Rle4) : std::nullopt;
    case kBitfields:
      if (may_be_os2 && bits == 1) return Encoding::Huffman1D;
      if (!os2 && (bits == 16 || bits == 32)) return Encoding::Masked;
      return std::nullopt;
    case kJpeg:
      if (may_be_os2 && bits == 24) return Encoding::Rle24;
      return os2 ? std::nullopt : std::optional(Encoding::Jpeg);
    case kPng:
      return os2 ? std::nullopt : std::optional(Encoding::Png);
    case kAlphaBitfields:
      if (!os2 && (bits == 16 || bits == 32)) return Encoding::Masked;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

bool is_palette_based(Encoding e) {
  return e == Encoding::Indexed || e == Encoding::Rle4 || e == Encoding::Rle8 || e == Encoding::Huffman1D;
}

// Reads up to `count` colour-table entries that lie wholly in [start, end).
std::vector<Pixel> read_table(Bytes file, std::size_t start, std::size_t end, std::size_t entry_size,
                              std::size_t count) {
  std::vector<Pixel> out;
  if (end <= start) return out;
  count = std::min(count, (end - start) / entry_size);
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = start + i * entry_size;
    out.push_back(rgb(file[at + 2], file[at + 1], file[at]));
  }
  return out;
}

}  // namespace

std::optional<Header> parse(Bytes file) {
  if (file.size() < kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const std::uint32_t pixel_offset = u32(file, 10);
  Header h;
  h.header_size = u32(file, kFileHeaderSize);
  if (!is_known_size(h.header_size) || kFileHeaderSize + h.header_size > file.size()) return std::nullopt;
  // Only the header's own bytes count: fields past its end are zero.
  const Bytes info = file.subspan(kFileHeaderSize, h.header_size);

  std::int64_t width = 0, height = 0;
  if (h.header_size == kCoreHeaderSize) {
    // Both unsigned: a core header has no top-down form, and a height of
    // 0xFFFE is 65534 rows to every decoder, not -2.
    width = u16(info, 4);
    height = u16(info, 6);
    h.bits = static_cast<int>(u16(info, 10));
  } else {
    width = static_cast<std::int32_t>(u32(info, 4));
    height = static_cast<std::int32_t>(u32(info, 8));
    h.bits = static_cast<int>(u16(info, 14));
    h.compression = u32(info, 16);
  }
  h.top_down = height < 0;
  if (height < 0) height = -height;
  if (!size_allowed(width, height)) return std::nullopt;
  h.width = static_cast<int>(width);
  h.height = static_cast<int>(height);

  const auto encoding = encoding_of(h.header_size, h.compression, h.bits);
  if (!encoding) return std::nullopt;
  h.encoding = *encoding;
  // Run-length and fax data have no top-down form.
  if (h.top_down && (h.encoding == Encoding::Rle4 || h.encoding == Encoding::Rle8 || h.encoding == Encoding::Rle24 ||
                     h.encoding == Encoding::Huffman1D))
    return std::nullopt;

  // Channel masks: in the header from 52 bytes on, else right after the
  // 40-byte header (three, or four with the alpha variant).
  std::size_t table_start = kFileHeaderSize + h.header_size;
  if (h.encoding == Encoding::Masked) {
    if (h.compression == kRgb) {
      h.masks = h.bits == 16 ? ChannelMasks{0x7C00, 0x03E0, 0x001F, 0} : ChannelMasks{0xFF0000, 0xFF00, 0xFF, 0};
    } else if (h.header_size >= 52) {
      h.masks = {u32(info, 40), u32(info, 44), u32(info, 48), h.header_size >= 56 ? u32(info, 52) : 0};
    } else {
      const std::size_t count = h.compression == kAlphaBitfields ? 4 : 3;
      if (table_start + 4 * count > file.size()) return std::nullopt;
      h.masks = {u32(file, table_start), u32(file, table_start + 4), u32(file, table_start + 8),
                 count == 4 ? u32(file, table_start + 12) : 0};
      table_start += 4 * count;
    }
  }

  if (pixel_offset >= file.size()) return std::nullopt;
  // The colour table ends where the pixels start (some files leave a gap).
  const std::size_t entry_size = h.header_size == kCoreHeaderSize ? 3 : 4;
  const std::size_t table_end = pixel_offset;
  const std::uint32_t colours_used = u32(info, 32);
  if (is_palette_based(h.encoding)) {
    const std::size_t full = std::size_t{1} << h.bits;
    const std::size_t nominal = colours_used >= 1 && colours_used <= full ? colours_used : full;
    h.palette = read_table(file, table_start, table_end, entry_size, nominal);
  }

  // This program's own rule: the 40-byte header's count of colours used, or
  // every colour of a core header's bit count, replaces the first colour
  // numbers of the window; other headers, 0 and counts above 256 do not.
  std::size_t window_count = 0;
  if (h.header_size == kInfoHeaderSize) window_count = colours_used;
  if (h.header_size == kCoreHeaderSize && h.bits <= 8) window_count = std::size_t{1} << h.bits;
  if (window_count >= 1 && window_count <= 256) {
    std::vector<Pixel> table = read_table(file, table_start, table_end, entry_size, window_count);
    if (table.size() == window_count) h.window_colours = std::move(table);
  }

  std::size_t data_size = file.size() - pixel_offset;
  const std::uint32_t image_size = u32(info, 20);
  const bool compressed = h.encoding == Encoding::Rle4 || h.encoding == Encoding::Rle8 ||
                          h.encoding == Encoding::Rle24 || h.encoding == Encoding::Huffman1D ||
                          h.encoding == Encoding::Jpeg || h.encoding == Encoding::Png;
  if (compressed && image_size != 0 && image_size < data_size) data_size = image_size;
  h.pixel_data = file.subspan(pixel_offset, data_size);

  if (h.header_size >= 124) {
    h.intent = u32(info, 108);
    const std::uint64_t at = kFileHeaderSize + std::uint64_t{u32(info, 112)};
    const std::uint64_t size = u32(info, 116);
    if (u32(info, 56) == kProfileEmbedded && size > 0 && at + size <= file.size())
      h.profile = file.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(size));
  }
  return h;
}

}  // namespace somnara::bmp
