/*
 * Gives drawing tests a window 1 filled with colour 0 and their chosen pen.
 */
#include "support/headless_fixture.h"

#include "services/somnara_services.h"

namespace somnara::testing {

void HeadlessTest::open_black_screen(std::int16_t pen) {
  G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  G_COLOR(pen);
  G_DEFFILL(0);
  G_PBOX(0, 0, 640, 480);
}

}  // namespace somnara::testing
