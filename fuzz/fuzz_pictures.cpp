// Picture files as the program loads them: the whole decoder (BMP of every
// kind, PCX, JPEG and PNG inside a BMP), and our own BMP code alone as well,
// since the decoder hands the common layouts to SDL first.
#include <cstddef>
#include <cstdint>
#include <span>

#include "services/pictures/bmp_format.h"
#include "services/pictures/bmp_pixels.h"
#include "services/pictures/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (auto header = somnara::bmp::parse(bytes)) (void)somnara::bmp::decode_pixels(*header);
  (void)somnara::decode_picture(bytes);
  return 0;
}
