// The headless machine's virtual clock: it jumps ahead on every wait,
// queuing the events scheduled on the way.
#pragma once

#include "backends/headless/headless_event_queue.h"
#include "services/platform/clock.h"

namespace somnara {

class HeadlessClock final : public Clock {
 public:
  explicit HeadlessClock(HeadlessEventQueue& events) : events_(events) {}

  Micros now() override { return now_; }
  void sleep_until(Micros t) override { advance_to(t); }
  void wait_event_until(Micros t) override;

  // Moves the clock on to t (never back) and queues the events due by then.
  // A wait past the time limit ends the test with an error instead of
  // hanging (nothing left to answer the program).
  void advance_to(Micros t);
  void set_time_limit(Micros limit) { time_limit_ = limit; }

 private:
  HeadlessEventQueue& events_;
  Micros now_ = 0;
  Micros time_limit_ = 6LL * 3600 * 1000000;
};

}  // namespace somnara
