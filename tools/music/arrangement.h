// The building blocks the pieces are arranged from: chords held by pads and
// bass, bell arpeggios over them and melodies on bells or flute, each laid
// into the loop from a start time in seconds.
#pragma once

#include <array>
#include <vector>

#include "music/loop_buffer.h"

namespace somnara::tools {

struct Chord {
  int bass;
  std::array<int, 5> pad;
  std::array<int, 5> arp;  // tones the arpeggio may use
};

// Chords of equal length, one after the other from `start`.
struct Passage {
  double start;
  double chord_len;
  std::vector<Chord> chords;
  double end() const { return start + chord_len * static_cast<double>(chords.size()); }
};

struct MelodyNote {
  double beat;  // from the start of the phrase
  int midi;
  double beats = 1.0;  // how long a flute holds it; bells ring on regardless
};

// Pads and bass; the pads of neighbouring chords overlap a little, so the
// harmony never thins out, also where one passage meets the next.
void lay_pads(LoopBuffer& out, const Passage& passage, double pad_level, double bass_level);

// The same pattern of arpeggio tones over every chord, one entry per
// `step` seconds; -1 rests. Down beats (every fourth step) ring louder.
void ring_arpeggio(LoopBuffer& out, const Passage& passage, const std::vector<int>& pattern, double step, double level);

void ring_melody(LoopBuffer& out, double start, double beat, const std::vector<MelodyNote>& melody, int transpose,
                 double level);
void blow_melody(LoopBuffer& out, double start, double beat, const std::vector<MelodyNote>& melody, int transpose,
                 double level);

}  // namespace somnara::tools
