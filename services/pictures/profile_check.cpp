#include "services/pictures/profile_check.h"

#include <algorithm>
#include <optional>

#include "services/pictures/big_endian.h"

namespace somnara {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint32_t tag(const char (&s)[5]) {
  return std::uint32_t{static_cast<std::uint8_t>(s[0])} << 24 | std::uint32_t{static_cast<std::uint8_t>(s[1])} << 16 |
         std::uint32_t{static_cast<std::uint8_t>(s[2])} << 8 | std::uint32_t{static_cast<std::uint8_t>(s[3])};
}

constexpr std::size_t kHeaderSize = 128;
constexpr std::uint32_t kMaxTags = 100;  // the library refuses more

// A part of the profile that bounds-checks every read: reading past its end
// gives a size no table can fit.
class Part {
 public:
  explicit Part(Bytes b) : b_(b) {}
  std::size_t size() const { return b_.size(); }
  std::uint32_t u8(std::size_t at) const { return at < b_.size() ? b_[at] : 0; }
  std::uint32_t u16(std::size_t at) const { return at + 2 <= b_.size() ? big_endian(b_, at, 2) : 0; }
  std::uint32_t u32(std::size_t at) const { return at + 4 <= b_.size() ? big_endian(b_, at, 4) : 0; }
  // Nothing when [at, at + size) is not wholly inside.
  bool holds(std::uint64_t at, std::uint64_t size) const { return at <= b_.size() && size <= b_.size() - at; }
  Part sub(std::size_t at, std::size_t size) const { return Part(b_.subspan(at, size)); }

 private:
  Bytes b_;
};

// The entries of a colour table with these grid points and outputs; grid
// points of 0 or 1 or too many inputs make no table worth reading.
std::optional<std::uint64_t> table_entries(const Part& p, std::size_t grid_at, std::uint32_t inputs,
                                           std::uint32_t outputs, bool one_grid) {
  if (inputs == 0 || inputs > kMaxTableInputs || outputs == 0 || outputs > 15) return std::nullopt;
  std::uint64_t entries = outputs;
  for (std::uint32_t i = 0; i < inputs; ++i) {
    const std::uint32_t grid = p.u8(grid_at + (one_grid ? 0 : i));
    if (grid < 2) return std::nullopt;
    entries *= grid;
  }
  return entries;
}

// lut8Type and lut16Type: a matrix, input curves, one table, output curves.
bool lut_fits(const Part& p, bool sixteen_bit) {
  const std::uint32_t in = p.u8(8), out = p.u8(9), grid = p.u8(10);
  std::uint64_t entries = 0;
  if (grid != 0) {
    const auto table = table_entries(p, 10, in, out, true);
    if (!table) return false;
    entries = *table;
  } else if (in == 0 || in > kMaxTableInputs || out == 0 || out > 15) {
    return false;
  }
  if (!sixteen_bit) return p.holds(48, 256 * std::uint64_t{in} + entries + 256 * std::uint64_t{out});
  const std::uint64_t in_entries = p.u16(48), out_entries = p.u16(50);
  return p.holds(52, 2 * (in_entries * in + entries + out_entries * out));
}

// lutAtoBType and lutBtoAType: curves, a matrix and a table at offsets
// from the tag's start; only the table's size comes from the data.
bool lut_ab_fits(const Part& p) {
  const std::uint32_t in = p.u8(8), out = p.u8(9);
  if (in == 0 || in > 15 || out == 0 || out > 15) return false;
  const std::uint32_t table_at = p.u32(24);
  if (table_at == 0) return true;
  if (!p.holds(table_at, 20)) return false;
  const auto entries = table_entries(p, table_at, in, out, false);
  const std::uint32_t precision = p.u8(table_at + 16);
  return entries && (precision == 1 || precision == 2) && p.holds(std::uint64_t{table_at} + 20, *entries * precision);
}

// One element of a multiProcessElementsType pipeline.
bool element_fits(const Part& e) {
  const std::uint32_t in = e.u16(8), out = e.u16(10);
  if (in == 0 || in > 15 || out == 0 || out > 15) return false;
  if (e.u32(0) != tag("clut")) return true;
  const auto entries = table_entries(e, 12, in, out, false);
  return entries && e.holds(28, *entries * 4);
}

// multiProcessElementsType: a position table of elements, each in the tag.
bool pipeline_fits(const Part& p) {
  const std::uint32_t count = p.u32(12);
  if (count == 0 || count > kMaxPipelineElements || !p.holds(16, 8 * std::uint64_t{count})) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t at = p.u32(16 + 8 * i), size = p.u32(20 + 8 * i);
    if (!p.holds(at, size) || size < 12 || !element_fits(p.sub(at, size))) return false;
  }
  return true;
}

bool tag_fits(const Part& t) {
  switch (t.u32(0)) {
    case tag("mft1"):
      return lut_fits(t, false);
    case tag("mft2"):
      return lut_fits(t, true);
    case tag("mAB "):
    case tag("mBA "):
      return lut_ab_fits(t);
    case tag("mpet"):
      return pipeline_fits(t);
    default:
      return true;
  }
}

}  // namespace

bool profile_within_limits(Bytes bytes) {
  if (bytes.size() < kHeaderSize + 4 || bytes.size() > kMaxProfileBytes) return false;
  const Part profile(bytes);
  if (profile.u32(16) != tag("RGB ")) return false;
  // As the library reads it: the header's size when it is the smaller, and
  // tags that fall outside it (or are empty) are skipped.
  const std::uint64_t size = std::min<std::uint64_t>(profile.u32(0), bytes.size());
  const std::uint32_t count = profile.u32(kHeaderSize);
  if (count > kMaxTags || !profile.holds(kHeaderSize + 4, 12 * std::uint64_t{count})) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = kHeaderSize + 4 + 12 * std::size_t{i};
    const std::uint64_t at = profile.u32(entry + 4), length = profile.u32(entry + 8);
    if (at == 0 || length == 0 || at + length > size) continue;
    if (!tag_fits(profile.sub(static_cast<std::size_t>(at), static_cast<std::size_t>(length)))) return false;
  }
  return true;
}

}  // namespace somnara
