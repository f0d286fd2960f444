// The start of the main sequence that every phase builds on: window 1 and
// the pictures, the layout units and the drawing defaults.
#include "main/start_up.h"

#include "main/globals.h"
#include "main/numbers.h"
#include "services/somnara_services.h"
#include "services/sound/sample_set.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

// Loads a required picture into `handle`; without it the program cannot
// show a single screen, so it ends after saying which one is missing.
void load_required_picture(const char* path, const char* missing_text, std::int16_t& handle) {
  X_DATEI = path;
  if (G_EXIST(X_DATEI) != 0) {
    handle = static_cast<std::int16_t>(G_LOADBMP(X_DATEI));
    return;
  }
  D_VOID = G_ALERT(icon::kStop, localized(missing_text), 1, localized("ABBRUCH"));
  G_CLOSEW(1);
  G_QUIT();
}

}  // namespace

void open_main_window_and_load_pictures() {
  G_CLOSEW(1);
  // While no window is open the resolution is the screen's.
  G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  G_GRAPHMODE(13);
  const WinRect outer = G_GETWINRECT(1);
  D_X = outer.left;
  D_Y = outer.top;
  D_X1 = outer.width;
  D_Y1 = outer.height;
  // From here on the full-window fills start at the corner; the outer size
  // is a little larger than the client area and so covers all of it.
  D_X = 0;
  D_Y = 0;

  // The portrait is only shown on one closing page: the run goes on without.
  X_DATEI = "BILD\\KALMERDI.BMP";
  if (G_EXIST(X_DATEI) != 0) {
    W_C = static_cast<std::int16_t>(G_LOADBMP(X_DATEI));
    D_KALMERDING = 100;
  } else {
    D_VOID = G_ALERT(icon::kStop, localized("KALMERDIN.BMP  fehlt "), 1, localized("WARNUNG"));
  }
  load_required_picture("BILD\\ZODIZEVE.BMP", "ZODIZEVE.BMP  fehlt ", W_A);
  load_required_picture("BILD\\SOMNARA.BMP", "SOMNARA.BMP  fehlt ", W_B);
  // The voices are read now, like the pictures, so that a voice later
  // starts the moment it is asked for.
  preload_samples();
  G_PAUSE(18);
}

// The pattern screen's measures, from the screen width.
void set_layout_units() {
  L_R = static_cast<std::int32_t>(D_X1 / 4);
  L_XX = L_R / 3;
  L_YY = L_R / 3;
  if (L_YY >= 50) {
    L_PS = 0;
  } else if (L_YY >= 40) {
    L_PS = 1;
  } else if (L_YY >= 30) {
    L_PS = 2;
  }
  // Below 30 the pause keeps its value from before.
}

void set_drawing_defaults() {
  G_DEFFILL(fill::kSolid);
  G_LINEMASK(0);
  G_LINEWIDT(0);
}

}  // namespace somnara
