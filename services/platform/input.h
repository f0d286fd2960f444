// The keyboard, the mouse and the window's close, as one queue of events,
// and the break key, which is looked at apart from the queue.
#pragma once

#include <optional>

#include "services/platform/event.h"

namespace somnara {

class Input {
 public:
  virtual ~Input() = default;

  // Takes the oldest queued event, if any.
  virtual std::optional<Event> take_event() = 0;
  // Ctrl+Break held now, or pressed since the last look (the look clears
  // it). A close of the window is not a break key: it arrives as a Quit
  // event.
  virtual bool take_break_key() = 0;
  // Sleeps until t, or until a break is seen: Ctrl+Break (as take_break_key,
  // whose latch it takes) or a Quit event waiting in the queue. True for a
  // break; the Quit event stays queued.
  virtual bool sleep_until_break(Micros t) = 0;
};

}  // namespace somnara
