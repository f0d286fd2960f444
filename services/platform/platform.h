// The one seam between the program and the machine it runs on: a clock, a
// display, input and audio. Everything above it is plain C++; the
// real-window backend and the headless test backend sit below it.
#pragma once

#include "services/platform/audio.h"
#include "services/platform/clock.h"
#include "services/platform/display.h"
#include "services/platform/input.h"

namespace somnara {

// Thrown out of the platform's waits and event looks once the system has
// asked the program to end (SIGTERM, SIGINT, SIGHUP): the entry point exits
// with `code`, 128 + the signal's number as a shell reports it, after the
// platform has shut down its windows and sound.
struct SignalExit {
  int code = 0;
};

// A machine's four parts, handed to the services in one piece.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual Clock& clock() = 0;
  virtual Display& display() = 0;
  virtual Input& input() = 0;
  virtual Audio& audio() = 0;
};

}  // namespace somnara
