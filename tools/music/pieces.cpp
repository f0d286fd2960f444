#include "music/pieces.h"

#include <array>
#include <vector>

#include "music/instruments.h"

namespace somnara::tools {
namespace {

struct Chord {
  int bass;
  std::array<int, 5> pad;
  std::array<int, 5> arp;  // tones the arpeggio or melody may use
};

// The pads of all chords overlap a little, so the harmony never thins out.
void lay_pads(LoopBuffer& out, const std::vector<Chord>& chords, double chord_len, double level) {
  for (std::size_t c = 0; c < chords.size(); ++c) {
    const double start = static_cast<double>(c) * chord_len;
    for (std::size_t v = 0; v < chords[c].pad.size(); ++v) {
      const double pan = -0.5 + 0.25 * static_cast<double>(v);
      play_pad(out, {start - 0.4, chord_len + 0.2, static_cast<double>(chords[c].pad[v]), level, pan}, 2.2, 3.2);
    }
    play_bass(out, {start - 0.2, chord_len - 0.4, static_cast<double>(chords[c].bass), 0.22, 0.0}, 1.0, 1.8);
  }
}

}  // namespace

LoopBuffer compose_drift(int rate) {
  const double beat = 60.0 / 64.0;
  const double eighth = beat / 2.0;
  const double chord_len = 8.0 * beat;  // two bars of four
  const std::vector<Chord> chords = {
      {38, {50, 57, 61, 64, 66}, {62, 66, 69, 73, 76}},  // Dmaj9
      {35, {47, 54, 57, 61, 62}, {59, 62, 66, 69, 73}},  // Bm11
      {31, {55, 59, 62, 66, 69}, {62, 67, 71, 74, 78}},  // Gmaj9
      {33, {57, 62, 64, 67, 71}, {64, 69, 71, 74, 76}},  // A11, leading home
  };
  LoopBuffer out(rate, chord_len * static_cast<double>(chords.size()));
  lay_pads(out, chords, chord_len, 0.10);

  // Sixteen eighths per chord; -1 rests. Thins out towards the chord change.
  const int pattern[16] = {0, 2, 4, 2, 3, -1, 1, -1, 0, 2, 4, 3, 2, -1, -1, -1};
  for (std::size_t c = 0; c < chords.size(); ++c) {
    for (int step = 0; step < 16; ++step) {
      const int tone = pattern[step];
      if (tone < 0) continue;
      const double start = static_cast<double>(c) * chord_len + step * eighth;
      const double accent = (step % 4 == 0) ? 1.0 : 0.75;
      const double pan = (step % 2 == 0) ? -0.3 : 0.3;
      play_bell(out,
                {start, 0.0, static_cast<double>(chords[c].arp[static_cast<std::size_t>(tone)]), 0.16 * accent, pan},
                1.1, 2, 3.0 * eighth, 0.35);
    }
  }
  out.normalise(0.6);
  out.start_quietly(0.15);
  return out;
}

LoopBuffer compose_lantern(int rate) {
  const double beat = 60.0 / 54.0;
  const double chord_len = 6.0 * beat;  // two bars of three
  const std::vector<Chord> chords = {
      {45, {57, 60, 64, 67, 71}, {}},  // Am9
      {41, {53, 57, 60, 64, 67}, {}},  // Fmaj9
      {36, {52, 55, 59, 60, 64}, {}},  // Cmaj7 over E
      {43, {55, 59, 62, 64, 69}, {}},  // G6 add9
  };
  LoopBuffer out(rate, chord_len * static_cast<double>(chords.size()));
  lay_pads(out, chords, chord_len, 0.09);
  // A high open fifth as air above everything, through the whole loop.
  play_pad(out, {-1.0, out.seconds() - 1.0, 81.0, 0.025, 0.4}, 3.0, 2.0);
  play_pad(out, {out.seconds() * 0.5 - 1.0, out.seconds() - 1.0, 88.0, 0.02, -0.4}, 3.0, 2.0);

  struct MelodyNote {
    double beat;
    int midi;
  };
  // Beats counted from the loop start; the phrase ends on B and falls back
  // to the E it begins with.
  const MelodyNote melody[] = {
      {0, 76},  {2, 74},  {3, 72},    {5, 71},   // Am
      {6, 69},  {9, 72},  {10.5, 76},            // F
      {12, 79}, {14, 76}, {15, 74},              // C
      {18, 71}, {20, 74}, {21, 72},   {22, 71},  // G
  };
  for (const MelodyNote& m : melody) {
    const double pan = (m.midi % 2 == 0) ? 0.25 : -0.25;
    play_bell(out, {m.beat * beat, 0.0, static_cast<double>(m.midi), 0.15, pan}, 1.6, 2, 1.5 * beat, 0.3);
  }
  out.normalise(0.6);
  out.start_quietly(0.15);
  return out;
}

}  // namespace somnara::tools
