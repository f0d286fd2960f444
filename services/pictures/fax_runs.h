// The run lengths of one-dimensional fax coding (Modified Huffman): rows of
// alternating white and black runs, each row starting with white, rows
// separated by end-of-line codes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace somnara::bmp {

// Decodes `height` rows of `width` pixels, most significant bit first, into
// one byte per pixel: 0 for white, 1 for black. Rows that the data does not
// reach, or whose codes cannot be read, stay white from the first bad code on.
std::vector<std::uint8_t> decode_fax_rows(std::span<const std::uint8_t> data, int width, int height);

}  // namespace somnara::bmp
