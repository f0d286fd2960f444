// The browser's clock. A wait gives the page back to the browser (through
// Asyncify) instead of blocking it, and ends early when an input event
// arrives, so a program waiting for a key costs the page nothing between
// events. While a data file the run needs is still on its way, the clock
// stands still: the show is paused, not hurried, on a slow connection.
#pragma once

#include <functional>
#include <utility>

#include "services/platform/clock.h"

namespace somnara {

class WebClock final : public Clock {
 public:
  WebClock();

  Micros now() override;
  void sleep_until(Micros t) override;
  void wait_event_until(Micros t) override;

  // Sleeps until t or until `done` holds; `done` is looked at on every
  // wake-up (an input event wakes the wait at once).
  void wait_until(Micros t, const std::function<bool()>& done);

  // How a wait for an event tells that one has come.
  void watch_events(std::function<bool()> waiting) { events_waiting_ = std::move(waiting); }

  // Stops and restarts the program's time, for a wait on the network.
  void freeze();
  void thaw();

  // Called by the input on every event and by the page when a data file
  // arrives: a wait that is under way ends.
  static void wake();
  // Gives the page back to the browser for up to `ms` of its time, whatever
  // the program's clock says; ends early at wake().
  static void pause_ms(double ms);

 private:
  double origin_ms_;       // the browser's time at the program's time 0
  double frozen_at_ = -1;  // the browser's time when the clock stopped, or -1
  std::function<bool()> events_waiting_ = [] { return false; };
};

}  // namespace somnara
