// The pictures a run has loaded, by handle. Handles start at 32, since the
// program treats smaller ones (0 above all) as "no picture".
#pragma once

#include <cstdint>
#include <map>

#include "services/pictures/pixel_image.h"

namespace somnara {

struct PictureStore {
  static constexpr std::uint16_t kFirstHandle = 32;

  std::map<std::uint16_t, PixelImage> loaded;
  std::uint16_t next = kFirstHandle;

  // The next free handle from 32 on, wrapping round; 0 when all are taken.
  std::uint16_t allocate() {
    for (std::uint32_t tries = 0; tries <= 0xFFFFu - kFirstHandle; ++tries) {
      const std::uint16_t h = next;
      next = next == 0xFFFF ? kFirstHandle : static_cast<std::uint16_t>(next + 1);
      if (!loaded.contains(h)) return h;
    }
    return 0;
  }
};

}  // namespace somnara
