#include "services/pictures/colour_profile.h"

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <cstdlib>
#include <cstring>

#include "services/pictures/profile_check.h"

namespace somnara {
namespace {

// What the colour library may hold at once for one picture's profile: a
// checked profile of 1 MiB expands to a few MiB of tables, and anything
// that asks for more is refused at once instead of being taken and cleared.
constexpr std::size_t kLibraryBudget = std::size_t{32} << 20;

struct Budget {
  std::size_t left = kLibraryBudget;
};

// Every block carries its size and the budget it was taken from (none for
// the library's own context record, taken before the budget is known).
struct alignas(std::max_align_t) BlockHead {
  std::size_t size;
  Budget* budget;
};

void* take(cmsContext context, cmsUInt32Number size) {
  auto* budget = static_cast<Budget*>(cmsGetContextUserData(context));
  if (budget != nullptr) {
    if (size > budget->left) return nullptr;
    budget->left -= size;
  }
  auto* head = static_cast<BlockHead*>(std::malloc(sizeof(BlockHead) + size));
  if (head == nullptr) {
    if (budget != nullptr) budget->left += size;
    return nullptr;
  }
  *head = {size, budget};
  return head + 1;
}

void give_back(cmsContext, void* block) {
  if (block == nullptr) return;
  BlockHead* head = static_cast<BlockHead*>(block) - 1;
  if (head->budget != nullptr) head->budget->left += head->size;
  std::free(head);
}

void* retake(cmsContext context, void* block, cmsUInt32Number size) {
  void* moved = take(context, size);
  if (moved == nullptr || block == nullptr) return moved;
  std::memcpy(moved, block, std::min<std::size_t>(size, (static_cast<BlockHead*>(block) - 1)->size));
  give_back(context, block);
  return moved;
}

cmsPluginMemHandler budgeted_memory = {{cmsPluginMagicNumber, LCMS_VERSION, cmsPluginMemHandlerSig, nullptr},
                                       take,
                                       give_back,
                                       retake,
                                       nullptr,
                                       nullptr,
                                       nullptr};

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

void transform(cmsContext context, PixelImage& image, std::span<const std::uint8_t> profile, std::uint32_t intent) {
  cmsHPROFILE source = cmsOpenProfileFromMemTHR(context, profile.data(), static_cast<cmsUInt32Number>(profile.size()));
  if (source == nullptr) return;
  if (cmsGetColorSpace(source) == cmsSigRgbData) {
    cmsHPROFILE display = cmsCreate_sRGBProfileTHR(context);
    // 0x00RRGGBB in memory is blue, green, red and an unused byte.
    cmsHTRANSFORM t = display == nullptr ? nullptr
                                         : cmsCreateTransformTHR(context, source, TYPE_BGRA_8, display, TYPE_BGRA_8,
                                                                 lcms_intent(intent), 0);
    if (t != nullptr) {
      cmsDoTransform(t, image.pixels.data(), image.pixels.data(), static_cast<cmsUInt32Number>(image.pixels.size()));
      cmsDeleteTransform(t);
      for (Pixel& p : image.pixels) p &= 0x00FFFFFFu;
    }
    if (display != nullptr) cmsCloseProfile(display);
  }
  cmsCloseProfile(source);
}

}  // namespace

void apply_colour_profile(PixelImage& image, std::span<const std::uint8_t> profile, std::uint32_t intent) {
  if (profile.empty() || image.pixels.empty() || !profile_within_limits(profile)) return;
  Budget budget;
  cmsContext context = cmsCreateContext(&budgeted_memory, &budget);
  if (context == nullptr) return;
  transform(context, image, profile, intent);
  cmsDeleteContext(context);
}

}  // namespace somnara
