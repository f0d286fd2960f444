// The alerts of the main sequence, the level choice and the waking, byte for byte
// (Windows-1252), as the tests expect to see them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/observer.h"

namespace somnara::testing {

// Filled by position: icon, text, buttons. The last two have the same type, so swapping them still
// compiles and shows up only as a failed comparison in shows_alerts.
struct ExpectedAlert {
  int icon;
  // Compared as one whole string, so each bar, double space, trailing space and odd spelling
  // counts.
  const char* text;
  // The captions in one string, parted by bars. In JA|NEIN the second caption, NEIN, is reached
  // with ProgramRun::button(2), that is one Tab and then Enter.
  const char* buttons;
};

// Being inline, each constant is one object shared by all the test sources that include this
// header, and an AlertStep can hold its address.
inline const ExpectedAlert kPortraitMissing{3, "KALMERDIN.BMP  fehlt ", "WARNUNG"};
inline const ExpectedAlert kLogoMissing{3, "ZODIZEVE.BMP  fehlt ", "ABBRUCH"};
inline const ExpectedAlert kTitleMissing{3, "SOMNARA.BMP  fehlt ", "ABBRUCH"};
inline const ExpectedAlert kVoiceQuestion{2, "K\xF6nnen Sie die Sampl - Ausgabe benutzen? (SOUNDBLASTER o.\xE4.)",
                                          "JA|NEIN"};
inline const ExpectedAlert kNoSampleFolder{
    3, "Da stimmt was nicht...  Das Verzeichnis SAM fehlt, oder ist leer!| |Samlp - Ausgabe daher nicht m\xF6glich.",
    "WEITER"};
inline const ExpectedAlert kManualQuestion{2, "Haben Sie das Handbuch schon gelesen?", "JA|NEIN"};
// Five captions, so ABBRUCH is button 5: four Tabs, then Enter.
inline const ExpectedAlert kLevelChoice{0, " Nun geht\xB4s los....   Welche Somnara h\xE4tten\xB4s denn gern ???",
                                        "HANDBUCH|LEICHT|MITTEL|STARK|ABBRUCH"};
inline const ExpectedAlert kStrongWarning{
    3, "Starke Somnara nur f\xFCr Experten....|Bitte lesen Sie vorher unbedingt das Handbuch", "<<< OK >>>"};
inline const ExpectedAlert kGiveUp{2,
                                   " Watt\xB4n das???  Etwa schon die Hose voll???|Weiter machen, da neuen Mut gefasst|"
                                   "oder Aufgeben wegen schlechter Nerven?",
                                   "WEITER|ANGST"};
// The literal is broken after \xFC because a hex escape swallows every hex digit that follows it;
// the c of "cken" would otherwise become part of the number.
inline const ExpectedAlert kLastChance{3,
                                       "Letze M\xF6glichkeit abzubrechen !|"
                                       "Nach Start l\xE4uft das Programm automatisch ab. Bitte warten Sie bis das|"
                                       "Klingelzeichen ert\xF6nt. Wenn Sie vorher abbrechen wollen, dann Taste|"
                                       " ESC dr\xFC"
                                       "cken. Bitte halten Sie sich an die Programmvorschl\xE4ge!",
                                       "START|ENDE"};
// \366 is octal and ends after three digits, so an f may follow it directly. \xDF has no such
// limit, so the literal must break before the e.
inline const ExpectedAlert kWakingHead{
    2,
    "Sie haben die Augen ge\366ffnet. Ich werde Sie nun vollst\xE4ndig|wecken.  Bitte schlie\xDF"
    "en Sie die Augen wieder|und sagen Sie sich 3 mal:|Mein Kopf ist              K\xDCHL - FREI - und - KLAR",
    "FERTIG"};
// \337 is the same byte as \xDF; in octal the e after it stays a letter.
inline const ExpectedAlert kWakingBody{2,
                                       "Nun schlie\337en Sie die Augen wieder und sagen Sie sich 3 mal:|Mein K\xF6"
                                       "rper ist angenehm WARM - LOCKER - und - LEICHT",
                                       "FERTIG"};
inline const ExpectedAlert kWakingAwake{
    2, "Nun schlie\337en Sie die Augen noch einmal|und sagen Sie sich 3 mal:|           ICH  BIN  WIEDER  WACH ",
    "FERTIG"};
inline const ExpectedAlert kWakingQuestion{
    3,
    "Sind Sie nun wirklich wieder ganz wach|und f\xFChlen Sie sich wohl?|Wenn nicht, f\xFC"
    "hren wir das Wecken weiter",
    "NOCHMAL|ALLES OK"};

// One alert a run should show, and the answer the script gives it.
struct AlertStep {
  // Not owned, and dereferenced without a check by shows_alerts, so it must point to a living
  // ExpectedAlert.
  const ExpectedAlert* alert;
  int answer;
};

// The alerts shown, in order, each with its icon, text, buttons, default
// button 1 and answer.
::testing::AssertionResult shows_alerts(const std::vector<AlertRecord>& shown, const std::vector<AlertStep>& expected);

}  // namespace somnara::testing
