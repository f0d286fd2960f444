#include "main/program.h"
#include "services/somnara_services.h"

namespace somnara {

void somnara_main() {
  G_CLOSEW(1);
  G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  G_GRAPHMODE(13);
  G_COLOR(0);
  G_DEFFILL(0);
  G_PBOX(0, 0, 640, 480);
}

}  // namespace somnara
