/*
 * Turns chords, patterns and tunes into single timed notes and hands each to an instrument, which
 * plays it into the loop buffer. Chord times come from the passage's start and chord length,
 * melody times from a start and a beat length in seconds.
 */
#include "music/arrangement.h"

#include "music/instruments.h"

namespace somnara::tools {

void lay_pads(LoopBuffer& out, const Passage& passage, double pad_level, double bass_level) {
  for (std::size_t c = 0; c < passage.chords.size(); ++c) {
    const Chord& chord = passage.chords[c];
    const double start = passage.start + static_cast<double>(c) * passage.chord_len;
    for (std::size_t v = 0; v < chord.pad.size(); ++v) {
      // Spreads the five pad tones evenly from -0.5 to 0.5.
      const double pan = -0.5 + 0.25 * static_cast<double>(v);
      // With 8 s chords from 0, one pad spans -0.4 to 7.8 and the next begins at 7.6, so they
      // overlap by 0.2 s.
      play_pad(out, {start - 0.4, passage.chord_len + 0.2, static_cast<double>(chord.pad[v]), pad_level, pan}, 2.2,
               3.2);
    }
    if (bass_level > 0.0)
      play_bass(out, {start - 0.2, passage.chord_len - 0.4, static_cast<double>(chord.bass), bass_level, 0.0}, 1.0,
                1.8);
  }
}

void ring_arpeggio(LoopBuffer& out, const Passage& passage, const std::vector<int>& pattern, double step,
                   double level) {
  // Adding 0.5 rounds to the nearest step, so a quotient just under 16 still gives 16.
  const auto steps_per_chord = static_cast<std::size_t>(passage.chord_len / step + 0.5);
  for (std::size_t c = 0; c < passage.chords.size(); ++c) {
    for (std::size_t s = 0; s < steps_per_chord; ++s) {
      // Counting restarts with each chord, so the pattern does too; a shorter pattern repeats
      // within the chord.
      const int tone = pattern[s % pattern.size()];
      if (tone < 0) continue;
      const double start = passage.start + static_cast<double>(c) * passage.chord_len + static_cast<double>(s) * step;
      const double accent = (s % 4 == 0) ? 1.0 : 0.75;
      const double pan = (s % 2 == 0) ? -0.3 : 0.3;
      // A pattern entry is an index into the chord's arp tones, not a pitch, so it must stay below
      // 5.
      const int midi = passage.chords[c].arp[static_cast<std::size_t>(tone)];
      play_bell(out, {start, 0.0, static_cast<double>(midi), level * accent, pan}, 1.1, 2, 3.0 * step, 0.35);
    }
  }
}

void ring_melody(LoopBuffer& out, double start, double beat, const std::vector<MelodyNote>& melody, int transpose,
                 double level) {
  for (const MelodyNote& m : melody) {
    const int midi = m.midi + transpose;
    // The side follows the pitch after transposing, so an odd transpose swaps the sides.
    const double pan = (midi % 2 == 0) ? 0.25 : -0.25;
    play_bell(out, {start + m.beat * beat, 0.0, static_cast<double>(midi), level, pan}, 1.6, 2, 1.5 * beat, 0.3);
  }
}

void blow_melody(LoopBuffer& out, double start, double beat, const std::vector<MelodyNote>& melody, int transpose,
                 double level) {
  for (const MelodyNote& m : melody) {
    // Each note is let go a little before the next, as a player breathes.
    const double length = m.beats * beat - 0.15;
    play_flute(out, {start + m.beat * beat, length, static_cast<double>(m.midi + transpose), level, 0.1}, 0.12, 0.35);
  }
}

}  // namespace somnara::tools
