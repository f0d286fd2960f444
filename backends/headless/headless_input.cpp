/*
 * Ordinary events pass through the shared queue, while Ctrl+Break is also kept as down and up
 * times that each look is compared with. last_break_look_ holds the time of the latest look, which
 * is how a tap gets reported once.
 */
#include "backends/headless/headless_input.h"

#include <algorithm>

namespace somnara {

void HeadlessInput::push_at(Micros t, Event e) {
  events_.schedule(t, e);
  // A time already reached is queued at once instead of waiting for the next clock move.
  events_.deliver_due(clock_.now());
}

void HeadlessInput::push_now(Event e) {
  e.time = clock_.now();
  events_.queue(e);
}

void HeadlessInput::hold_break(Micros down, Micros up) {
  break_holds_.push_back({down, std::max(down, up)});
  push_at(down, Event::key(70, kBreakVk, 0, kCtrl));
}

void HeadlessInput::close_at(Micros t) {
  Event quit;
  quit.kind = EventKind::Quit;
  push_at(t, quit);
}

std::optional<Event> HeadlessInput::take_event() {
  events_.deliver_due(clock_.now());
  return events_.take();
}

std::optional<Micros> HeadlessInput::first_break_seen(Micros t) const {
  const Micros now = clock_.now();
  std::optional<Micros> first;
  for (const BreakHold& h : break_holds_) {
    if (h.down > t) continue;
    Micros seen = now;  // still down
    // With the last look at 100, a tap at 150 is still seen by a look at 200, though the key is up
    // again. That look moves last_break_look_ to 200, so the next one skips the tap.
    if (h.down > last_break_look_) {
      seen = std::max(h.down, now);  // pressed since the last look
    } else if (h.up <= now) {
      continue;
    }
    if (!first || seen < *first) first = seen;
  }
  return first;
}

bool HeadlessInput::sleep_until_break(Micros t) {
  std::optional<Micros> first = first_break_seen(t);
  // A close of the window ends the sleep too, if it comes before the break.
  if (const std::optional<Micros> quit = events_.first_quit(clock_.now(), t); quit && (!first || *quit < *first))
    first = quit;
  if (first) {
    clock_.advance_to(*first);
    // This look marks the break as seen; without it the next look would report the same tap again.
    take_break_key();
    return true;
  }
  clock_.advance_to(t);
  // A sleep that runs its course counts as a look as well.
  last_break_look_ = clock_.now();
  return false;
}

bool HeadlessInput::take_break_key() {
  const bool seen = first_break_seen(clock_.now()).has_value();
  last_break_look_ = clock_.now();
  return seen;
}

}  // namespace somnara
