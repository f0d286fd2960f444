// The machine's clock, and the waits that let the program sleep on it.
#pragma once

#include <cstdint>

namespace somnara {

// Microseconds on the program's own clock.
using Micros = std::int64_t;

class Clock {
 public:
  virtual ~Clock() = default;

  virtual Micros now() = 0;
  // Sleeps (never spins) until the clock reaches t. The OS events that arrive
  // meanwhile are queued, not handed to the program.
  virtual void sleep_until(Micros t) = 0;
  // Sleeps until an event is queued or t is reached, whichever comes first.
  virtual void wait_event_until(Micros t) = 0;
};

}  // namespace somnara
