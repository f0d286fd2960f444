#include "main/screen_elements.h"

#include "main/globals.h"
#include "main/numbers.h"
#include "services/somnara_services.h"

namespace somnara {

void P_BLACK() {
  G_DEFFILL(fill::kSolid);
  G_COLOR(colour::kBlack);
  G_BCLOR(colour::kBlack);
  G_PBOX(i16(D_X), i16(D_Y), i16(D_X1), i16(D_Y1));
}

void P_WERBE() {
  // The logo (285 x 163) fills the client area's lower right corner.
  G_PUTARR(static_cast<std::int16_t>(G_XRES() - 285), static_cast<std::int16_t>(G_YRES() - 163),
           static_cast<std::uint16_t>(W_A), 0);
}

void P_SOM() {
  // The title slides down 300 pixels into the middle; nothing is erased, so
  // its top row leaves a trail.
  for (int i = -300; i <= 0; ++i) {
    const double x = G_XRES() * 0.5 - 208;
    const double y = G_YRES() * 0.5 - 65.5 + i;
    G_PUTARR(i16(x), i16(y), static_cast<std::uint16_t>(W_B), 0);
  }
}

void P_VOICEPLAY(std::string path, double mode) {
  if (G_EXIST(path) != 0) G_PLAYSOUND(path, i16(mode));
}

}  // namespace somnara
