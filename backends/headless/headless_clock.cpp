/*
 * Both kinds of wait end in advance_to, which checks the limit, moves the time and only then
 * queues what has come due.
 */
#include "backends/headless/headless_clock.h"

#include <algorithm>
#include <stdexcept>

namespace somnara {

void HeadlessClock::advance_to(Micros t) {
  if (t > time_limit_) throw std::runtime_error("headless run passed its time limit: nothing left to answer it");
  if (t > now_) now_ = t;
  events_.deliver_due(now_);
}

void HeadlessClock::wait_event_until(Micros t) {
  if (events_.has_queued()) return;
  Micros until = t;
  // Stopping at an earlier event lets the caller wake at that event's own time.
  if (const std::optional<Micros> next = events_.next_scheduled()) until = std::min(until, *next);
  advance_to(until);
}

}  // namespace somnara
