/*
 * Compares a framebuffer pixel by pixel with a stored PNG and leaves a picture of the actual
 * result behind when they differ. Both directions go through SDL surfaces in XRGB8888, the layout
 * in which a Pixel is handed over as 32 bits. The comparison loads the stored picture first, then
 * checks the size, then counts differing pixels.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "support/headless_fixture.h"

namespace somnara::testing {

bool save_png(const Framebuffer& fb, const std::string& path) {
  // The surface borrows the framebuffer's memory instead of copying it, so freeing it below leaves
  // the pixels alone. The cast is needed because SDL takes a non-const pointer.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(fb.pixels.data()), fb.width, fb.height, 32,
                                                      fb.width * 4, SDL_PIXELFORMAT_XRGB8888);
  if (s == nullptr) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool load_png(const std::string& path, Framebuffer& out) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (raw == nullptr) return false;
  // Whatever format the PNG was stored in, the loop below can then read 32 bits a pixel.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(raw);
  if (s == nullptr) return false;
  // Reached only once loading and converting have worked, so a failure leaves the caller's
  // framebuffer as it was.
  out = Framebuffer(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // The pitch counts bytes and may exceed width * 4, so the row is found by bytes before the
    // cast.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    // The top byte of XRGB8888 carries no colour; clearing it turns 0xFF102030 into 0x00102030,
    // which compares equal to a plain colour value.
    for (int x = 0; x < s->w; ++x) out.at(x, y) = row[x] & 0x00FFFFFFu;
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

::testing::AssertionResult matches_golden(const Framebuffer& fb, const std::string& name) {
  const std::string golden = std::string(SOMNARA_GOLDEN_DIR) + "/" + name + ".png";
  const std::string actual = std::string(SOMNARA_GOLDEN_DIR) + "/" + name + ".actual.png";
  const char* update = std::getenv("SOMNARA_UPDATE_GOLDEN");
  Framebuffer want;
  if (!load_png(golden, want)) {
    if (update != nullptr && std::string(update) == "1") {
      save_png(fb, golden);
      return ::testing::AssertionSuccess() << "golden picture written";
    }
    save_png(fb, actual);
    return ::testing::AssertionFailure() << "no golden picture " << golden << "; actual written to " << actual;
  }
  // Must come before the pixel loop, which reads both pictures with the same coordinates.
  if (want.width != fb.width || want.height != fb.height) {
    save_png(fb, actual);
    return ::testing::AssertionFailure() << "size differs from " << golden << "; actual written to " << actual;
  }
  int differing = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x)
      if (want.at(x, y) != fb.at(x, y)) {
        // Only the first difference in reading order is kept for the message; the count goes on.
        if (differing++ == 0) first_x = x, first_y = y;
      }
  if (differing == 0) {
    // Clears away the picture of an earlier failure; a file that is not there is no error.
    std::filesystem::remove(actual);
    return ::testing::AssertionSuccess();
  }
  if (update != nullptr && std::string(update) == "1") {
    save_png(fb, golden);
    return ::testing::AssertionSuccess() << "golden picture rewritten";
  }
  save_png(fb, actual);
  return ::testing::AssertionFailure() << differing << " pixels differ from " << golden << ", first at (" << first_x
                                       << ", " << first_y << "); actual written to " << actual;
}

}  // namespace somnara::testing
