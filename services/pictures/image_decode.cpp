// SDL reads the common BMP layouts (colour tables of 1 to 8 bits and 24 or
// 32-bit pixels) and PCX, JPEG and PNG. The rest of what BMP allows is
// decoded by our own code: run-length data (SDL does not clip runs to the
// row, so a small file of long runs costs seconds), masked channels (SDL widens
// channels narrower than 8 bits by repeating bits instead of scaling, which
// darkens 5-bit white, and it refuses most masks), 64-bit linear pixels, the
// OS/2 2.x run-length and fax encodings and the short OS/2 2.x headers it
// cannot read. Our own code also takes over when SDL refuses a file.
#include "services/pictures/image_decode.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <climits>

#include "services/pictures/bmp_format.h"
#include "services/pictures/bmp_pixels.h"
#include "services/pictures/claimed_size.h"
#include "services/pictures/colour_profile.h"
#include "services/pictures/png_stream.h"

namespace somnara {
namespace {

SDL_RWops* open_memory(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Takes the surface; the colour channels only (the display has no
// transparency, so an alpha channel is dropped).
std::optional<PixelImage> from_surface(SDL_Surface* raw) {
  if (raw == nullptr) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (s == nullptr) return std::nullopt;
  PixelImage img{s->w, s->h, std::vector<Pixel>(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h))};
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    Pixel* dst = img.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w);
    for (int x = 0; x < s->w; ++x) dst[x] = row[x] & 0x00FFFFFFu;
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

std::optional<PixelImage> load_with(std::span<const std::uint8_t> bytes, SDL_Surface* (*loader)(SDL_RWops*)) {
  SDL_RWops* rw = open_memory(bytes);
  if (rw == nullptr) return std::nullopt;
  SDL_Surface* surface = loader(rw);
  SDL_RWclose(rw);
  return from_surface(surface);
}

SDL_Surface* load_bmp(SDL_RWops* rw) { return SDL_LoadBMP_RW(rw, 0); }

bool sdl_reads(const bmp::Header& h) {
  const bool header_known = h.header_size == 12 || h.header_size == 40 || h.header_size == 52 || h.header_size == 56 ||
                            h.header_size == 64 || h.header_size >= 108;
  switch (h.encoding) {
    case bmp::Encoding::Indexed:
    case bmp::Encoding::Bgr24:
      return header_known;
    case bmp::Encoding::Masked:
      return header_known && h.compression == 0 && h.bits == 32;
    default:
      return false;
  }
}

// The library takes memory for the size a JPEG, PNG or PCX file claims
// before it reads a pixel, so a claim over the cap is refused unread.
bool claim_allowed(const std::optional<ClaimedSize>& size) {
  return size && bmp::size_allowed(size->width, size->height);
}

// Common encoders write at most a dozen scans or so; libjpeg sets no limit
// and passes over the whole picture for each one, however empty.
constexpr std::size_t kMaxJpegScans = 100;

std::optional<PixelImage> decode_bmp(std::span<const std::uint8_t> file, const bmp::Header& h) {
  if (h.encoding == bmp::Encoding::Jpeg) {
    if (!claim_allowed(jpeg_claimed_size(h.pixel_data)) || jpeg_scan_count(h.pixel_data) > kMaxJpegScans)
      return std::nullopt;
    return load_with(h.pixel_data, IMG_LoadJPG_RW);
  }
  if (h.encoding == bmp::Encoding::Png) {
    if (!claim_allowed(png_claimed_size(h.pixel_data)) || !png_within_limits(h.pixel_data)) return std::nullopt;
    return load_with(h.pixel_data, IMG_LoadPNG_RW);
  }
  if (sdl_reads(h)) {
    auto img = load_with(file, load_bmp);
    if (img && img->width == h.width && img->height == h.height) return img;
  }
  return bmp::decode_pixels(h);
}

}  // namespace

std::optional<DecodedPicture> decode_picture(std::span<const std::uint8_t> file) {
  if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') {
    auto header = bmp::parse(file);
    if (!header) return std::nullopt;
    auto img = decode_bmp(file, *header);
    if (!img) return std::nullopt;
    apply_colour_profile(*img, header->profile, header->intent);
    return DecodedPicture{std::move(*img), std::move(header->window_colours)};
  }
  SDL_RWops* rw = open_memory(file);
  if (rw == nullptr) return std::nullopt;
  const bool pcx = IMG_isPCX(rw) != 0;
  SDL_RWclose(rw);
  if (!pcx || !claim_allowed(pcx_claimed_size(file)) || !pcx_line_size_fits(file)) return std::nullopt;
  auto img = load_with(file, IMG_LoadPCX_RW);
  if (!img) return std::nullopt;
  return DecodedPicture{std::move(*img), {}};
}

}  // namespace somnara
