// The layout of a Windows BMP file: the file header, the information header
// of every version (the 12-byte core header, the OS/2 2.x headers of 16 to 64
// bytes, the 40-byte header and its 52, 56, 108 and 124-byte successors), the
// channel masks, the colour table, an embedded colour profile and where the
// pixels lie. Reading only: nothing here decodes pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "services/screen/framebuffer.h"

namespace somnara::bmp {

using Bytes = std::span<const std::uint8_t>;

// How the pixel data is stored.
enum class Encoding : std::uint8_t {
  Indexed,   // 1, 2, 4 or 8 bits per pixel into the colour table
  Bgr24,     // 3 bytes per pixel, blue first
  Masked,    // 16 or 32 bits per pixel, channels picked out by masks
  Linear64,  // 4 x 16 bits: blue, green, red, alpha; s2.13 fixed point, linear light
  Rle4,
  Rle8,
  Rle24,      // the OS/2 2.x run-length encoding of 24-bit pixels
  Huffman1D,  // the OS/2 2.x fax-style run lengths of 1-bit pixels
  Jpeg,       // a whole JPEG file as the pixel data
  Png,        // a whole PNG file as the pixel data
};

struct ChannelMasks {
  std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

struct Header {
  std::uint32_t header_size = 0;
  int width = 0;
  int height = 0;         // always positive; see top_down
  bool top_down = false;  // rows stored from the top (negative height in the file)
  int bits = 0;
  std::uint32_t compression = 0;  // as stored
  Encoding encoding = Encoding::Indexed;
  ChannelMasks masks;          // for Masked
  std::vector<Pixel> palette;  // the colour table used for decoding (at most 256 entries)
  Bytes pixel_data;            // from the pixel offset to the end of the data
  Bytes profile;               // an embedded ICC colour profile, or empty
  std::uint32_t intent = 0;    // rendering intent of a version-5 header
  // The colours that replace the current window's first colour numbers when
  // the picture is loaded; empty when the picture gives no explicit count.
  std::vector<Pixel> window_colours;
};

// The largest picture accepted, in pixels; larger ones are refused before
// any memory is taken for them. A picture is drawn unscaled on a 640 x 480
// screen, so 2048 x 2048 already holds far more than can ever show, and each
// loaded picture keeps 4 bytes a pixel (16 MiB at the cap).
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 22;
constexpr int kMaxSide = 32767;
// Whether a picture of this size may be made, whatever format it comes in.
constexpr bool size_allowed(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
         static_cast<std::uint64_t>(width * height) <= kMaxPixels;
}

// Reads the headers of a file that starts with "BM". Nothing when the
// headers are cut short, of an unknown size, or describe no picture this
// program can make (bad dimensions, bit counts or compression).
std::optional<Header> parse(Bytes file);

}  // namespace somnara::bmp
