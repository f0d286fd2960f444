// The environment the libraries under SDL read, set so that a run leaves
// nothing behind outside the run folder.
#pragma once

namespace somnara {

// Call before SDL starts its video: turns off the graphics driver's shader
// cache in the user's cache folder and keeps the message bus library from
// starting a session bus of its own when there is none. Settings the user
// made stay as they are.
void keep_run_out_of_home();

// Whether the video driver SDL took shows a window. Any driver named in
// SDL_VIDEODRIVER does; otherwise the off-screen and dummy drivers, which
// SDL falls back on when it finds no display, do not.
bool video_driver_shows(const char* driver);

}  // namespace somnara
