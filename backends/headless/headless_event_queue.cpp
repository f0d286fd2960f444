/*
 * Events move from a time-sorted list to a first-in, first-out queue when deliver_due is called
 * with a time at or past theirs; take looks at the queue alone, so a due event stays invisible
 * until then.
 */
#include "backends/headless/headless_event_queue.h"

#include <algorithm>

namespace somnara {

void HeadlessEventQueue::schedule(Micros t, Event e) {
  e.time = t;
  // upper_bound places an event after those of equal time: of two scheduled for 5, the one
  // scheduled first is delivered first.
  auto pos = std::upper_bound(scheduled_.begin(), scheduled_.end(), t,
                              [](Micros v, const std::pair<Micros, Event>& p) { return v < p.first; });
  scheduled_.insert(pos, {t, e});
}

void HeadlessEventQueue::deliver_due(Micros now) {
  while (!scheduled_.empty() && scheduled_.front().first <= now) {
    queued_.push_back(scheduled_.front().second);
    scheduled_.erase(scheduled_.begin());
  }
}

std::optional<Event> HeadlessEventQueue::take() {
  if (queued_.empty()) return std::nullopt;
  Event e = queued_.front();
  queued_.pop_front();
  return e;
}

std::optional<Micros> HeadlessEventQueue::next_scheduled() const {
  if (scheduled_.empty()) return std::nullopt;
  return scheduled_.front().first;
}

std::optional<Micros> HeadlessEventQueue::first_quit(Micros now, Micros t) const {
  // A close already queued counts as seen now, whatever time it carries.
  if (std::any_of(queued_.begin(), queued_.end(), [](const Event& e) { return e.kind == EventKind::Quit; })) return now;
  // The list is sorted, so the first match is the earliest; an overdue one is reported as now.
  for (const auto& [at, e] : scheduled_)
    if (e.kind == EventKind::Quit && at <= t) return std::max(at, now);
  return std::nullopt;
}

}  // namespace somnara
