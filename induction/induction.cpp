// The induction script: eight suggestion phases, a countdown from 1 to 3 and
// the eyes-closed phase, every screen a pattern screen in colour 14. Any key
// cuts it short; the closing step is reached on every path.
#include "induction/induction.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "induction/pattern_screen.h"
#include "main/globals.h"
#include "main/numbers.h"
#include "main/screen_elements.h"
#include "main/voice_step.h"
#include "services/somnara_services.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

constexpr double kScreenColour = colour::kCyan;

struct SuggestionPhase {
  int steps;
  std::array<int, 3> voice_at;  // step numbers; 0 = unused
  const char* sample;
  const char* upper;
  const char* lower;
};

// Several lines end in a blank or have two blanks between words: the
// screens show them so.
constexpr std::array<SuggestionPhase, 8> kPhases{{
    {20, {1, 6, 11}, "SAM\\muede.WAV", "SEHEN SIE FEST ", "AUF DAS MUSTER !!!"},
    {20, {1, 6, 11}, "SAM\\festmus.WAV", "AUGEN OFFEN LASSEN ", "AUF DAS MUSTER  SEHEN !!!"},
    {20, {1, 6, 11}, "SAM\\schlafe.WAV", "SEHEN SIE FEST ", "AUF DAS MUSTER !!!"},
    {20, {1, 6, 11}, "SAM\\muede.WAV", "SIE SIND SEHR M\334DE ", "SCHLAFEN  SCHLAFEN !!!"},
    {14, {1, 8, 0}, "SAM\\festmus.WAV", "SEHEN SIE FEST ", "AUF DAS MUSTER !!!"},
    {20, {1, 6, 11}, "SAM\\sinken.WAV", "AUGEN AUFLASSEN ", "UND AUF MUSTER SEHEN !!!"},
    {10, {1, 6, 0}, "SAM\\beidrei.WAV", "BEI  3  SCHLIESSEN ", "SIE DIE AUGEN !!!"},
    {8, {3, 0, 0}, "SAM\\ssomna.WAV", "SIE SINKEN IN ", "SOMNARA..... !!!"},
}};

struct CountdownDigit {
  const char* sample;
  const char* line;
};

constexpr std::array<CountdownDigit, 3> kCountdown{{
    {"SAM\\1.WAV", "-------------   1   ------------------"},
    {"SAM\\2.WAV", "-------------   2   ------------------"},
    {"SAM\\3.WAV", "-------------   3   ------------------"},
}};

constexpr int kCountdownSteps = 4;
constexpr const char* kEyesClosedLine = "---------------- AUGEN  ZU   ------------------";
constexpr int kEyesClosedPasses = 11;
constexpr int kPollsPerPass = 20;  // the last poll ends the pass: 19 screens

bool aborted() { return D_ABBRUCH == 1; }

void key_poll() {
  if (!G_INKEYSTR().empty()) D_ABBRUCH = 1;
}

void screen(std::string_view upper, std::string_view lower) {
  P_MUSTER(kScreenColour, std::string(upper), std::string(lower));
}

// Returns false when a key has cut the induction short.
bool run_suggestion_phases() {
  for (const SuggestionPhase& phase : kPhases) {
    for (int step = 1; step <= phase.steps; ++step) {
      key_poll();
      if (aborted()) continue;  // the rest of the phase only polls
      if (std::find(phase.voice_at.begin(), phase.voice_at.end(), step) != phase.voice_at.end())
        voice_step(phase.sample, play::kBackground);
      screen(localized(phase.upper), localized(phase.lower));
    }
    if (aborted()) return false;
  }
  return true;
}

bool run_countdown() {
  for (const CountdownDigit& digit : kCountdown) {
    for (int step = 1; step <= kCountdownSteps; ++step) {
      key_poll();
      // The digit is spoken even when this very poll has just taken a key.
      if (step == 1) voice_step(digit.sample, play::kBackground);
      if (!aborted()) screen(digit.line, "");  // a digit between dashes: no words to translate
    }
    if (aborted()) return false;
  }
  return true;
}

void run_eyes_closed_phase() {
  for (D_I = 1; D_I <= kEyesClosedPasses && !aborted(); D_I += 1) {
    for (int step = 1;; ++step) {
      key_poll();
      if (aborted() || step == kPollsPerPass) break;
      screen(localized(kEyesClosedLine), "");
    }
    // Taken after an aborted pass too; the closing sample replaces it at once.
    voice_step("SAM\\besser.WAV", play::kBackground);
  }
}

}  // namespace

void P_SOMNARA() {
  P_BLACK();
  G_SHOWCURSOR(false);

  if (run_suggestion_phases() && run_countdown()) {
    voice_step("SAM\\augzu.WAV", play::kBackground);
    D_SOMNARA = 0;  // the eyes-closed screens end without tone or flash
    run_eyes_closed_phase();
  }

  voice_step("SAM\\moment.WAV", play::kToEnd);
  G_SHOWCURSOR(true);
  G_COLOR(colour::kBlack);
  G_BCLOR(colour::kBlack);
  G_PBOX(i16(D_X), i16(D_Y), i16(D_X1), i16(D_Y1));
}

}  // namespace somnara
