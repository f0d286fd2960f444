#include "induction/level_choice.h"

#include "closing/manual_viewer.h"
#include "main/globals.h"
#include "main/numbers.h"
#include "main/program_end.h"
#include "main/screen_elements.h"
#include "main/voice_step.h"
#include "services/somnara_services.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

// The level alert's buttons, in their order.
constexpr double kManual = 1, kLight = 2, kMedium = 3, kStrong = 4, kGiveUp = 5;

constexpr double kManualNotRead = 2;

}  // namespace

void P_EINSTELLUNG() {
  P_BLACK();
  P_WERBE();
  // Plays on under the alerts and the manual, normally until the induction.
  voice_step("SAM\\sound5.WAV", play::kRepeat);
  D_C = G_ALERT(icon::kQuestion, localized("Haben Sie das Handbuch schon gelesen?"), 1, localized("JA|NEIN"));
  P_BLACK();
  P_WERBE();
  for (;;) {
    D_B = G_ALERT(icon::kNone, localized(" Nun geht\xB4s los....   Welche Somnara h\xE4tten\xB4s denn gern ???"), 1,
                  localized("HANDBUCH|LEICHT|MITTEL|STARK|ABBRUCH"));
    P_BLACK();
    if (D_B == kManual) {
      P_HANDBUCH();
    } else if (D_B == kLight) {
      D_SOMNARA = 1;
      return;
    } else if (D_B == kMedium) {
      D_SOMNARA = 2;
      return;
    } else if (D_B == kStrong) {
      // Only for those who said they had read the manual; reading it now
      // does not change that answer.
      if (D_C != kManualNotRead) {
        D_SOMNARA = 3;
        return;
      }
      D_VOID =
          G_ALERT(icon::kStop,
                  localized("Starke Somnara nur f\xFCr Experten....|Bitte lesen Sie vorher unbedingt das Handbuch"), 1,
                  "<<< OK >>>");
      P_BLACK();
      P_WERBE();
    } else if (D_B == kGiveUp) {
      D_B = G_ALERT(icon::kQuestion,
                    localized(" Watt\xB4n das???  Etwa schon die Hose voll???|Weiter machen, da neuen Mut gefasst|"
                              "oder Aufgeben wegen schlechter Nerven?"),
                    1, localized("WEITER|ANGST"));
      P_BLACK();
      P_WERBE();
      if (D_B == 2) P_ENDE();
    }
  }
}

}  // namespace somnara
