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
#include "main/start_up.h"
#include "main/voice_step.h"
#include "main/welcome_pages.h"
#include "services/somnara_services.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

// Leaves D_SAMPL at 1 only when the answer was JA and the folder holds samples.
void ask_for_voice_output() {
  P_BLACK();
  P_WERBE();
  D_SAMPL = G_ALERT(icon::kQuestion, localized("K\xF6nnen Sie die Sampl - Ausgabe benutzen? (SOUNDBLASTER o.\xE4.)"), 1,
                    localized("JA|NEIN"));
  // The wildcard makes a missing folder and an empty one look alike. After NEIN the disk is not
  // asked.
  if (D_SAMPL == 1 && G_EXIST("SAM\\*.*") == 0) {
    D_VOID = G_ALERT(icon::kStop,
                     localized("Da stimmt was nicht...  Das Verzeichnis SAM fehlt, oder ist leer!| |"
                               "Samlp - Ausgabe daher nicht m\xF6glich."),
                     1, localized("WEITER"));
    // NEIN leaves 2 here, not 0, so later code must compare with 1 instead of testing for nonzero.
    D_SAMPL = 0;
  }
}

void show_title() {
  P_BLACK();
  P_WERBE();
  voice_step("SAM\\WILLKOM.WAV", play::kToEnd);  // heard to its end before the title
  voice_step("SAM\\SOUND2.WAV", play::kRepeat);  // music under the title and the welcome pages
  P_SOM();
  if (D_SAMPL == 1) G_PAUSE(91);
}

void ask_last_chance() {
  X_T1 = localized("Letze M\xF6glichkeit abzubrechen !|");
  X_T2 = localized("Nach Start l\xE4uft das Programm automatisch ab. Bitte warten Sie bis das|");
  X_T3 = localized("Klingelzeichen ert\xF6nt. Wenn Sie vorher abbrechen wollen, dann Taste|");
  X_T4 = localized(" ESC dr\374cken. ");
  X_T5 = localized("Bitte halten Sie sich an die Programmvorschl\xE4ge!");
  // The induction tests this flag from its first step; a 1 left by an earlier key would end it
  // after one silent phase.
  D_ABBRUCH = 0;
  // The answer stays in D_B for main_sequence to act on.
  D_B = G_ALERT(icon::kStop, X_T1 + X_T2 + X_T3 + X_T4 + X_T5, 1, localized("START|ENDE"));
}

}  // namespace

void main_sequence() {
  // Set before any page is drawn, because P_BEGINN_FENSTER prints X_VERSION in its title panel.
  X_VERSION = std::string(kVersionLine);
  open_main_window_and_load_pictures();
  ask_for_voice_output();
  show_title();
  set_layout_units();
  set_drawing_defaults();
  P_BLACK();
  P_WERBE();
  P_BEGINN();
  // Must come before P_SOMNARA: it sets D_SOMNARA, from which the pattern screens choose between
  // silence, tone and flash.
  P_EINSTELLUNG();
  ask_last_chance();
  P_BLACK();
  // Still the answer from ask_last_chance, so nothing called in between may change D_B.
  if (D_B == 2) P_ENDE();
  P_SOMNARA();
  P_WECKEN();
  P_SCHLUSS();
  P_BLACK();
  P_WERBE();
  P_ENDE();
}

}  // namespace somnara
