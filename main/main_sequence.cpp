// The main sequence: window and pictures, the voice question, the title,
// then every phase once, in order, and the end.
#include "closing/closing_pages.h"
#include "closing/waking.h"
#include "induction/induction.h"
#include "induction/level_choice.h"
#include "main/globals.h"
#include "main/numbers.h"
#include "main/own_texts.h"
#include "main/program.h"
#include "main/program_end.h"
#include "main/screen_elements.h"
#include "main/voice_step.h"
#include "main/welcome_pages.h"
#include "services/somnara_services.h"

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
  D_VOID = G_ALERT(icon::kStop, missing_text, 1, "ABBRUCH");
  G_CLOSEW(1);
  G_QUIT();
}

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
    D_VOID = G_ALERT(icon::kStop, "KALMERDIN.BMP  fehlt ", 1, "WARNUNG");
  }
  load_required_picture("BILD\\ZODIZEVE.BMP", "ZODIZEVE.BMP  fehlt ", W_A);
  load_required_picture("BILD\\SOMNARA.BMP", "SOMNARA.BMP  fehlt ", W_B);
  G_PAUSE(18);
}

void ask_for_voice_output() {
  P_BLACK();
  P_WERBE();
  D_SAMPL = G_ALERT(icon::kQuestion, "K\xF6nnen Sie die Sampl - Ausgabe benutzen? (SOUNDBLASTER o.\xE4.)", 1,
                    "JA|NEIN");
  if (D_SAMPL == 1 && G_EXIST("SAM\\*.*") == 0) {
    D_VOID = G_ALERT(icon::kStop,
                     "Da stimmt was nicht...  Das Verzeichnis SAM fehlt, oder ist leer!| |"
                     "Samlp - Ausgabe daher nicht m\xF6glich.",
                     1, "WEITER");
    D_SAMPL = 0;
  }
}

void show_title() {
  P_BLACK();
  P_WERBE();
  voice_step("SAM\\WILLKOM.WAV", play::kToEnd);  // heard to its end before the title
  voice_step("SAM\\SOUND2.WAV", play::kRepeat);   // music under the title and the welcome pages
  P_SOM();
  if (D_SAMPL == 1) G_PAUSE(91);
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

void ask_last_chance() {
  X_T1 = "Letze M\xF6glichkeit abzubrechen !|";
  X_T2 = "Nach Start l\xE4uft das Programm automatisch ab. Bitte warten Sie bis das|";
  X_T3 = "Klingelzeichen ert\xF6nt. Wenn Sie vorher abbrechen wollen, dann Taste|";
  X_T4 = " ESC dr\xFC" "cken. ";
  X_T5 = "Bitte halten Sie sich an die Programmvorschl\xE4ge!";
  D_ABBRUCH = 0;
  D_B = G_ALERT(icon::kStop, X_T1 + X_T2 + X_T3 + X_T4 + X_T5, 1, "START|ENDE");
}

}  // namespace

void main_sequence() {
  X_VERSION = std::string(kVersionLine);
  open_main_window_and_load_pictures();
  ask_for_voice_output();
  show_title();
  set_layout_units();
  G_DEFFILL(fill::kSolid);
  G_LINEMASK(0);
  G_LINEWIDT(0);
  P_BLACK();
  P_WERBE();
  P_BEGINN();
  P_EINSTELLUNG();
  ask_last_chance();
  P_BLACK();
  if (D_B == 2) P_ENDE();
  P_SOMNARA();
  P_WECKEN();
  P_SCHLUSS();
  P_BLACK();
  P_WERBE();
  P_ENDE();
}

}  // namespace somnara
