// The width and height that a JPEG, PNG or PCX file states in its header,
// and the other fields that set how much work its decoder does. The
// decoding library takes memory for that size before it looks at the pixel
// data, so the size is read here first and a huge claim is refused without
// decoding. The bytes may be hostile: every read is bounds-checked,
// and a header that is cut short or out of order gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace somnara {

struct ClaimedSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// The size in the first frame header (SOF marker), found by walking the
// markers the way a decoder does; nothing when the scan starts before any.
std::optional<ClaimedSize> jpeg_claimed_size(std::span<const std::uint8_t> file);
// The size in the IHDR chunk, which must come first.
std::optional<ClaimedSize> png_claimed_size(std::span<const std::uint8_t> file);
// The size of the window (first and last column and row, signed 16-bit).
std::optional<ClaimedSize> pcx_claimed_size(std::span<const std::uint8_t> file);

// The scans the decoder works through, found by walking the markers and the
// coded data between them the way it does, up to the end of the image.
// Each scan costs a pass over the whole picture however few bytes it has.
std::size_t jpeg_scan_count(std::span<const std::uint8_t> file);
// Whether the PCX line size (bytes a plane, signed 16-bit) is at least one
// and no larger than the window's width needs, rounded up to four bytes.
// The decoder works through every byte of every line of every plane, and a
// run can fill them all from one byte of the file.
bool pcx_line_size_fits(std::span<const std::uint8_t> file);

}  // namespace somnara
