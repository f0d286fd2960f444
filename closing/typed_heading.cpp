#include "closing/typed_heading.h"

#include "main/globals.h"
#include "main/numbers.h"
#include "services/somnara_services.h"

namespace somnara {

void P_INFOTEXT(std::string text) {
  D_LANG = static_cast<double>(text.size());
  G_COLOR(colour::kRed);
  G_BCLOR(colour::kLightGrey);
  G_HTAB(3);
  G_VTAB(3);
  if (D_LANG > 0) {
    for (double i = 1; i <= D_LANG; i += 1) {
      // The click lasts to the next clock tick, so the typing keeps the
      // clock's pace rather than a computed one.
      G_SOUND(2000, 0);
      G_SOUND(0, 0);
      G_PAUSE(1);
      G_PRSEXP0(G_MID2STR(text, static_cast<std::int32_t>(i), 1));
    }
    G_SOUND(500, 2);
    G_COLOR(colour::kDarkGrey);
    G_BCLOR(colour::kLightGrey);
  }
}

}  // namespace somnara
