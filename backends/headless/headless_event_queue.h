// The headless machine's input events: those queued for the program now,
// and those a test has scheduled for a later time, in time order.
#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "services/platform/event.h"

namespace somnara {

class HeadlessEventQueue {
 public:
  // The event waits for time t, which it carries.
  void schedule(Micros t, Event e);
  // The event is queued now, with the time it carries.
  void queue(Event e) { queued_.push_back(e); }
  // Queues every scheduled event whose time has come.
  void deliver_due(Micros now);
  std::optional<Event> take();
  bool has_queued() const { return !queued_.empty(); }
  // The time of the next scheduled event, if any.
  std::optional<Micros> next_scheduled() const;
  // When, from now to t, a close of the window is first queued, if it is.
  std::optional<Micros> first_quit(Micros now, Micros t) const;

 private:
  std::deque<Event> queued_;
  std::vector<std::pair<Micros, Event>> scheduled_;  // sorted by time
};

}  // namespace somnara
