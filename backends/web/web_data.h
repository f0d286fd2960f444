// The data files on their way from the server. The page puts every file of
// the data folder in place at the start (so the folder lists whole), but
// the long ones (the voices and the music) arrive while the person reads.
// A file the run needs before it has arrived is waited for with the show
// paused: the clock stands still, the sound is held, and the page says
// what it is loading.
#pragma once

#include <string>

#include "backends/web/web_clock.h"
#include "services/platform/audio.h"

namespace somnara {

// Whether the page is still fetching this file (a path in the data folder
// as the program names it, such as "/data/SAM/WILLKOM.WAV").
bool data_pending(const std::string& path);

// Waits until the file has arrived, with the clock stopped and `sound` held
// meanwhile; returns at once when it is here.
void wait_for_data(const std::string& path, WebClock& clock, Audio& sound);

}  // namespace somnara
