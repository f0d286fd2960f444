// The four soft instruments of the background music. Each adds one note to
// a loop buffer; every envelope starts and ends at zero, so notes never
// click on their own.
#pragma once

#include "music/loop_buffer.h"

namespace somnara::tools {

struct Note {
  double start = 0.0;   // seconds from the loop start (may run past the end)
  double length = 0.0;  // seconds until the release begins
  double midi = 60.0;   // pitch as a MIDI note number (69 = 440 Hz)
  double level = 0.1;   // peak amplitude
  double pan = 0.0;     // -1 left .. 1 right
};

double midi_to_hz(double midi);

// A warm string-like pad: a few soft harmonics, two slightly detuned voices
// spread left and right, slow raised-cosine attack and release; it grows a
// little brighter while it swells.
void play_pad(LoopBuffer& out, const Note& note, double attack, double release);

// A plucked bell (mellow electric-piano colour) that dies away with time
// constant `decay`; `echoes` repeats follow every `delay` seconds, each
// `feedback` times softer and on the other side.
void play_bell(LoopBuffer& out, const Note& note, double decay, int echoes, double delay, double feedback);

// A breathy flute-like lead: nearly a sine, with a vibrato that sets in
// only after the note has settled, as a player's would.
void play_flute(LoopBuffer& out, const Note& note, double attack, double release);

// A round sine bass with a hint of its octave, so small speakers carry it.
void play_bass(LoopBuffer& out, const Note& note, double attack, double release);

}  // namespace somnara::tools
