#include "music/arrangement.h"
#include "music/instruments.h"
#include "music/pieces.h"

namespace somnara::tools {

LoopBuffer compose_lantern(int rate) {
  constexpr double kBeat = 60.0 / 54.0;
  constexpr double kChord = 6.0 * kBeat;  // two bars of three
  constexpr double kSection = 4.0 * kChord;
  constexpr int kSections = 5;
  const std::vector<Chord> home = {
      {45, {57, 60, 64, 67, 71}, {}},  // Am9
      {41, {53, 57, 60, 64, 67}, {}},  // Fmaj9
      {36, {52, 55, 59, 60, 64}, {}},  // Cmaj7 over E
      {43, {55, 59, 62, 64, 69}, {}},  // G6 add9
  };
  const std::vector<Chord> away = {
      {38, {50, 53, 57, 60, 64}, {}},  // Dm9
      {45, {57, 60, 64, 67, 72}, {}},  // Am7
      {41, {53, 57, 60, 64, 69}, {}},  // Fmaj7
      {40, {52, 56, 59, 62, 64}, {}},  // E7, leading back to A minor
  };
  const std::vector<Chord> still = {
      {41, {53, 57, 60, 64, 69}, {}},  // Fmaj7
      {43, {55, 59, 62, 64, 69}, {}},  // G6
      {40, {52, 55, 59, 62, 67}, {}},  // Em7
      {45, {57, 60, 64, 67, 71}, {}},  // Am9
  };
  LoopBuffer out(rate, kSections * kSection);
  // A high open fifth as air above everything, through the whole loop.
  play_pad(out, {-1.0, out.seconds() - 1.0, 81.0, 0.025, 0.4}, 3.0, 2.0);
  play_pad(out, {out.seconds() * 0.5 - 1.0, out.seconds() - 1.0, 88.0, 0.02, -0.4}, 3.0, 2.0);

  // The phrase ends on B and falls back to the E it begins with.
  const std::vector<MelodyNote> music_box = {
      {0, 76, 2},  {2, 74, 1},   {3, 72, 2},      {5, 71, 1},   // Am
      {6, 69, 3},  {9, 72, 1.5}, {10.5, 76, 1.5},               // F
      {12, 79, 2}, {14, 76, 1},  {15, 74, 3},                   // C
      {18, 71, 2}, {20, 74, 1},  {21, 72, 1},     {22, 71, 2},  // G
  };
  const auto section = [&](int n, const std::vector<Chord>& chords) { return Passage{n * kSection, kChord, chords}; };

  lay_pads(out, section(0, home), 0.09, 0.22);
  ring_melody(out, 0.0, kBeat, music_box, 0, 0.15);

  // The flute sings over D minor and turns on E back to A minor.
  const Passage bridge = section(1, away);
  lay_pads(out, bridge, 0.08, 0.22);
  const std::vector<MelodyNote> tune = {
      {0, 77, 2},  {2, 76, 1},  {3, 74, 3},   // Dm
      {6, 72, 3},  {9, 76, 3},                // Am
      {12, 77, 2}, {14, 76, 1}, {15, 72, 3},  // F
      {18, 71, 3}, {21, 68, 3},               // E
  };
  blow_melody(out, bridge.start, kBeat, tune, 0, 0.07);

  // The music box again, an octave higher over a lighter bass.
  const Passage high = section(2, home);
  lay_pads(out, high, 0.095, 0.16);
  ring_melody(out, high.start, kBeat, music_box, 12, 0.13);

  // Only pads and a slow flute, the bass carrying the chords.
  const Passage calm = section(3, still);
  lay_pads(out, calm, 0.1, 0.24);
  blow_melody(out, calm.start, kBeat, {{0, 72, 5}, {6, 74, 5}, {12, 71, 5}, {18, 76, 5}}, 0, 0.08);

  // The melody on the flute, the bells answering its phrase ends.
  const Passage sung = section(4, home);
  lay_pads(out, sung, 0.085, 0.22);
  blow_melody(out, sung.start, kBeat, music_box, 0, 0.065);
  ring_melody(out, sung.start, kBeat, {{5, 71 + 12}, {11, 76 + 12}, {17, 74 + 12}, {23, 71 + 12}}, 0, 0.07);

  out.start_quietly(1.0);
  return out;
}

}  // namespace somnara::tools
