// The two pieces of background music, each one seamless loop.
#pragma once

#include <string_view>

#include "music/loop_buffer.h"

namespace somnara::tools {

// "Drift" (SOUND2.WAV): D major, 64 beats a minute, four chords of two bars
// each under a slow bell arpeggio; plays under the title and welcome pages.
LoopBuffer compose_drift(int rate);

// "Lantern" (SOUND5.WAV): A minor in three-four time, 54 beats a minute,
// a music-box melody over pads; plays under the level choice and the
// closing pages.
LoopBuffer compose_lantern(int rate);

}  // namespace somnara::tools
