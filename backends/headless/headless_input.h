// The headless machine's keyboard, mouse and window: events a test
// schedules, and Ctrl+Break, which is looked at apart from the queue as the
// real key is.
#pragma once

#include <optional>
#include <vector>

#include "backends/headless/headless_clock.h"
#include "backends/headless/headless_event_queue.h"
#include "services/platform/input.h"

namespace somnara {

class HeadlessInput final : public Input {
 public:
  HeadlessInput(HeadlessClock& clock, HeadlessEventQueue& events) : clock_(clock), events_(events) {}

  // The event enters the queue when the clock reaches t.
  void push_at(Micros t, Event e);
  // The event enters the queue now.
  void push_now(Event e);
  // Ctrl+Break tapped at time t: seen by the next look after it, and queued
  // as the key it is.
  void press_break_at(Micros t) { hold_break(t, t); }
  // Ctrl+Break held down from `down` to `up`: seen by every look meanwhile
  // and by the first look after it; queued as one key press at `down`.
  void hold_break(Micros down, Micros up);
  // The window is closed (close button, Alt+F4) at time t.
  void close_at(Micros t);

  std::optional<Event> take_event() override;
  bool take_break_key() override;
  bool sleep_until_break(Micros t) override;

 private:
  // The first moment in [now, t] at which a look sees Ctrl+Break, if any.
  std::optional<Micros> first_break_seen(Micros t) const;

  HeadlessClock& clock_;
  HeadlessEventQueue& events_;
  struct BreakHold {
    Micros down = 0;
    Micros up = 0;
  };
  std::vector<BreakHold> break_holds_;
  Micros last_break_look_ = -1;
};

}  // namespace somnara
