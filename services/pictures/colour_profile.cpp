#include "services/pictures/colour_profile.h"

#include <lcms2.h>

namespace somnara {
namespace {

cmsUInt32Number lcms_intent(std::uint32_t bmp_intent) {
  switch (bmp_intent) {
    case 1:
      return INTENT_SATURATION;
    case 2:
      return INTENT_RELATIVE_COLORIMETRIC;
    case 8:
      return INTENT_ABSOLUTE_COLORIMETRIC;
    default:
      return INTENT_PERCEPTUAL;
  }
}

}  // namespace

void apply_colour_profile(PixelImage& image, std::span<const std::uint8_t> profile, std::uint32_t intent) {
  if (profile.empty() || image.pixels.empty()) return;
  cmsHPROFILE source = cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size()));
  if (source == nullptr) return;
  if (cmsGetColorSpace(source) == cmsSigRgbData) {
    cmsHPROFILE display = cmsCreate_sRGBProfile();
    // 0x00RRGGBB in memory is blue, green, red and an unused byte.
    cmsHTRANSFORM t = cmsCreateTransform(source, TYPE_BGRA_8, display, TYPE_BGRA_8, lcms_intent(intent), 0);
    if (t != nullptr) {
      cmsDoTransform(t, image.pixels.data(), image.pixels.data(), static_cast<cmsUInt32Number>(image.pixels.size()));
      cmsDeleteTransform(t);
      for (Pixel& p : image.pixels) p &= 0x00FFFFFFu;
    }
    cmsCloseProfile(display);
  }
  cmsCloseProfile(source);
}

}  // namespace somnara
