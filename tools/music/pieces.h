// The two pieces of background music, each one seamless loop of a little
// over two minutes. Both repeat for as long as a page waits for the user,
// so each is built from contrasting sections (other chords, other
// instruments leading) that lead back into their beginning.
#pragma once

#include "music/loop_buffer.h"

namespace somnara::tools {

// "Drift" (SOUND2.WAV): D major, 60 beats a minute, four sections of eight
// bars: bell arpeggios; a flute tune over new chords; falling arpeggios in
// B minor; the opening again under a high flute line. Plays under the title
// and welcome pages.
LoopBuffer compose_drift(int rate);

// "Lantern" (SOUND5.WAV): A minor in three-four time, 54 beats a minute,
// five sections of eight bars: a music-box melody over pads; a flute tune
// over D minor and E; the melody an octave up; pads with a slow flute;
// the melody on the flute. Plays under the level choice and the closing
// pages.
LoopBuffer compose_lantern(int rate);

}  // namespace somnara::tools
