// The program's frame cadence: a change of the screen is shown at the next
// tick of a steady 60 Hz clock, and a change made while the previous one is
// not yet shown first waits for that tick. Every wait of the services goes
// through here, so that a pending change is shown while the program waits.
#pragma once

#include <cstdint>
#include <functional>

#include "services/platform/clock.h"
#include "services/platform/display.h"
#include "services/screen/framebuffer.h"

namespace somnara {

class Pacer {
 public:
  Pacer(Clock& clock, Display& display, const Framebuffer& screen)
      : clock_(clock), display_(display), screen_(screen) {}

  // Frame k begins at k / 60 s.
  static Micros frame_start(std::int64_t k) { return k * 50000 / 3; }
  // The first frame that begins after t.
  static std::int64_t frame_after(Micros t) {
    std::int64_t k = t * 3 / 50000;
    while (frame_start(k) <= t) ++k;
    return k;
  }

  // A frame that waits for its tick while the program draws can meet a
  // break: `sleep` sleeps until the tick and tells whether a break came (or
  // is waiting to be asked about); `ask` then asks about it, with the frame
  // shown. Without a watch frames simply wait.
  struct BreakWatch {
    std::function<bool(Micros)> sleep;
    std::function<void()> ask;
  };
  void watch_breaks(BreakWatch watch) { breaks_ = std::move(watch); }

  // Call before drawing: a change not yet shown is shown first, at its frame.
  void before_change();
  // Call after drawing.
  void changed();
  // Sleeps until t; a pending change is shown at its frame on the way.
  void sleep_until(Micros t);
  // Sleeps until an event arrives or t; a pending change is shown on the way.
  void wait_event_until(Micros t);
  // Shows a pending change now if its frame has come, else waits for it.
  void flush();

  bool pending() const { return dirty_; }
  Micros due() const { return due_; }
  // Shows the pending change if its frame has come.
  void show_if_due();
  std::int64_t frames_shown() const { return frames_; }

 private:
  void show();

  Clock& clock_;
  Display& display_;
  const Framebuffer& screen_;
  BreakWatch breaks_;
  bool dirty_ = false;
  Micros due_ = 0;  // when the pending change is shown
  std::int64_t frames_ = 0;
};

}  // namespace somnara
