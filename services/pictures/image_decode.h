// Turns the bytes of a picture file into a picture in the display's format:
// Windows BMP of every version, depth and compression, and PCX for files
// that do not start with "BM".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "services/pictures/pixel_image.h"

namespace somnara {

struct DecodedPicture {
  PixelImage image;
  // The colours that replace the window's first colour numbers (empty when
  // the file gives no explicit colour count).
  std::vector<Pixel> window_colours;
};

// Nothing when no picture can be made of the bytes.
std::optional<DecodedPicture> decode_picture(std::span<const std::uint8_t> file);

}  // namespace somnara
