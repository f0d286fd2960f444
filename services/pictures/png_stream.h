// The work a PNG asks of its decoder beyond its size: the library inflates
// the whole compressed stream, also what comes after the last row, so a
// small file of 1 x 1 pixels can make it inflate gigabytes; it inflates up
// to a thousand compressed text chunks of up to 8 MB each before the image
// data; and SDL_image does not tell it when the data runs out, so in a file
// cut short it goes on reading chunks out of stale bytes, for ever.
#pragma once

#include <cstdint>
#include <span>

namespace somnara {

// What the compressed text and profile chunks before the image data may
// inflate to, all together.
inline constexpr std::uint64_t kMaxPngTextBytes = std::uint64_t{1} << 20;

// Whether the file is whole chunks up to its end chunk (IEND), its image
// data, inflated as the decoder does (the IDAT chunks, until the stream
// ends), stays within the bytes that the header's size, depth, colour type
// and interlacing call for, and the zTXt, iTXt and iCCP chunks before the
// image data inflate to at most kMaxPngTextBytes. A stream that is corrupt
// passes: the decoder stops there as well.
bool png_within_limits(std::span<const std::uint8_t> file);

}  // namespace somnara
