// The waking dialog: an alarm of speaker tones, three instructions in alert
// boxes framed by spoken samples, and the question whether the user is
// awake, all repeated until the answer is "ALLES OK".
#include "closing/waking.h"

#include "main/globals.h"
#include "main/numbers.h"
#include "main/screen_elements.h"
#include "main/voice_step.h"
#include "services/somnara_services.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

constexpr int kFormulaRepeats = 3;
constexpr std::int16_t kSecond = 18;  // ticks: 0.99 s

constexpr const char* kHeadCool = "Sie haben die Augen ge\366ffnet. Ich werde Sie nun vollst\xE4ndig|"
                                  "wecken.  Bitte schlie\337en Sie die Augen wieder|"
                                  "und sagen Sie sich 3 mal:|"
                                  "Mein Kopf ist              K\xDCHL - FREI - und - KLAR";
constexpr const char* kBodyWarm = "Nun schlie\337en Sie die Augen wieder und sagen Sie sich 3 mal:|"
                                  "Mein K\xF6rper ist angenehm WARM - LOCKER - und - LEICHT";
constexpr const char* kAwake = "Nun schlie\337en Sie die Augen noch einmal|"
                               "und sagen Sie sich 3 mal:|"
                               "           ICH  BIN  WIEDER  WACH ";
constexpr const char* kQuestion = "Sind Sie nun wirklich wieder ganz wach|"
                                  "und f\xFChlen Sie sich wohl?|"
                                  "Wenn nicht, f\xFChren wir das Wecken weiter";

void blank() {
  P_BLACK();
  P_WERBE();
}

// Twenty tones without gaps, alternating high and low.
void alarm() {
  for (int i = 0; i < 10; ++i) {
    G_SOUND(5000, 2);
    G_SOUND(3000, 2);
  }
}

// A formula sample three times, each followed by a second's rest.
void repeat_formula(const char* sample) {
  for (int i = 0; i < kFormulaRepeats; ++i) {
    voice_step(sample, play::kToEnd);
    G_PAUSE(kSecond);
  }
}

// "Eyes open" spoken, then the box; returns its answer.
double ask_after_eyes_open(std::int16_t icon, const char* text, const char* buttons) {
  voice_step("SAM\\augauf.WAV", play::kToEnd);
  return G_ALERT(icon, localized(text), 1, localized(buttons));
}

// One whole cycle; the closing question's answer is left in D_D.
void waking_cycle() {
  blank();
  alarm();
  G_PAUSE(36);
  voice_step("SAM\\augauf.WAV", play::kToEnd);
  blank();
  D_VOID = G_ALERT(icon::kQuestion, localized(kHeadCool), 1, localized("FERTIG"));
  blank();

  repeat_formula("SAM\\kopf.WAV");
  D_VOID = ask_after_eyes_open(icon::kQuestion, kBodyWarm, "FERTIG");  // on the same screen
  blank();

  G_PAUSE(2);
  repeat_formula("SAM\\koerper.WAV");
  D_VOID = ask_after_eyes_open(icon::kQuestion, kAwake, "FERTIG");
  blank();

  repeat_formula("SAM\\wach.WAV");
  D_D = ask_after_eyes_open(icon::kStop, kQuestion, "NOCHMAL|ALLES OK");
  blank();
}

}  // namespace

void P_WECKEN() {
  G_GRAPHMODE(13);  // once: a repeated cycle leaves the drawing mode alone
  do {
    waking_cycle();
  } while (D_D == 1);
}

}  // namespace somnara
