// Decoding of BMP pixel data into the display's format, for every encoding
// the headers can name except embedded JPEG and PNG files.
#pragma once

#include <optional>

#include "services/pictures/bmp_format.h"
#include "services/pictures/pixel_image.h"

namespace somnara::bmp {

// Nothing when uncompressed data is shorter than the picture or the encoding
// is JPEG or PNG. Compressed data that ends early leaves the rest of the
// picture in the fill colour (the colour table's first entry, else black),
// as do pixels that run-length deltas and early line ends skip.
std::optional<PixelImage> decode_pixels(const Header& header);

}  // namespace somnara::bmp
