#include "music/arrangement.h"
#include "music/instruments.h"
#include "music/pieces.h"

namespace somnara::tools {

LoopBuffer compose_drift(int rate) {
  constexpr double kBeat = 1.0;           // 60 beats a minute
  constexpr double kChord = 8.0 * kBeat;  // two bars of four
  constexpr double kSection = 4.0 * kChord;
  const std::vector<Chord> home = {
      {38, {50, 57, 61, 64, 66}, {62, 66, 69, 73, 76}},  // Dmaj9
      {35, {47, 54, 57, 61, 62}, {59, 62, 66, 69, 73}},  // Bm11
      {31, {55, 59, 62, 66, 69}, {62, 67, 71, 74, 78}},  // Gmaj9
      {33, {57, 62, 64, 67, 71}, {64, 69, 71, 74, 76}},  // A11, leading home
  };
  const std::vector<Chord> away = {
      {31, {55, 59, 62, 66, 69}, {67, 71, 74, 78, 79}},  // Gmaj9
      {42, {54, 57, 61, 64, 69}, {66, 69, 73, 76, 78}},  // F#m7
      {40, {52, 55, 59, 62, 66}, {64, 67, 71, 74, 76}},  // Em9
      {33, {57, 61, 64, 67, 71}, {64, 69, 73, 76, 79}},  // A9
  };
  const std::vector<Chord> shade = {
      {35, {47, 54, 57, 61, 62}, {59, 62, 66, 69, 73}},  // Bm9
      {31, {55, 59, 62, 66, 71}, {62, 67, 71, 74, 79}},  // Gmaj7
      {42, {54, 57, 62, 66, 69}, {62, 66, 69, 74, 78}},  // D over F#
      {40, {52, 55, 59, 62, 69}, {64, 67, 71, 74, 76}},  // Em11, turning to A
  };
  LoopBuffer out(rate, 4.0 * kSection);
  const Passage opening{0.0, kChord, home};
  const Passage bridge{kSection, kChord, away};
  const Passage minor{2.0 * kSection, kChord, shade};
  const Passage reprise{3.0 * kSection, kChord, home};

  // The opening: the bell arpeggio thins out towards each chord change.
  const std::vector<int> rising = {0, 2, 4, 2, 3, -1, 1, -1, 0, 2, 4, 3, 2, -1, -1, -1};
  lay_pads(out, opening, 0.10, 0.22);
  ring_arpeggio(out, opening, rising, kBeat / 2.0, 0.16);

  // The flute takes the lead over new chords; the bells only mark them.
  lay_pads(out, bridge, 0.085, 0.20);
  ring_arpeggio(out, bridge, {0, -1, -1, -1, 2, -1, -1, -1}, kBeat, 0.11);
  const std::vector<MelodyNote> tune = {
      {0, 74, 3},  {3, 71, 1},  {4, 69, 4},                // G
      {8, 73, 2},  {10, 76, 2}, {12, 73, 2}, {14, 69, 2},  // F#m
      {16, 71, 3}, {19, 74, 1}, {20, 76, 4},               // Em
      {24, 73, 2}, {26, 71, 2}, {28, 69, 4},               // A
  };
  blow_melody(out, bridge.start, kBeat, tune, 0, 0.085);

  // Darker chords, and the arpeggio falls instead of rising.
  const std::vector<int> falling = {4, 3, 2, 1, 0, -1, 2, -1, 4, 3, 2, -1, 1, -1, -1, -1};
  lay_pads(out, minor, 0.09, 0.24);
  ring_arpeggio(out, minor, falling, kBeat / 2.0, 0.14);

  // The opening once more, a high flute line above it leading round.
  lay_pads(out, reprise, 0.10, 0.22);
  ring_arpeggio(out, reprise, rising, kBeat / 2.0, 0.14);
  blow_melody(out, reprise.start, kBeat, {{0, 78, 6}, {8, 78, 4}, {12, 76, 4}, {16, 79, 6}, {24, 76, 4}, {28, 73, 4}},
              0, 0.05);

  out.start_quietly(1.0);
  return out;
}

}  // namespace somnara::tools
