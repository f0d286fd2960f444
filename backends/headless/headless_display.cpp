/*
 * Stamps and stores each presented frame before the hook runs, so the hook already finds it
 * logged.
 */
#include "backends/headless/headless_display.h"

namespace somnara {

void HeadlessDisplay::present(const Framebuffer& fb) {
  const Micros now = clock_.now();
  frames_.push_back({now});
  last_frame_ = fb;
  if (on_present_) on_present_(now, fb);
}

}  // namespace somnara
