// Turns SDL's input events into the platform's own events: one key event per
// key press with its scan code, virtual key and character, left-button and
// motion events on the virtual screen, the window's close, and the latch of
// the break key.
#pragma once

#include <SDL2/SDL_events.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "services/platform/event.h"

namespace somnara {

class SdlInput {
 public:
  // Takes one SDL event; `now` stamps what it queues.
  void handle(const SDL_Event& e, Micros now);
  // Queues a key press still waiting for its text: SDL sends the text of a
  // key right behind the key, so the end of a batch of events ends the wait.
  void flush();

  std::deque<Event>& queue() { return queue_; }
  // Ctrl+Break seen since the last call.
  bool take_break_latch() { return std::exchange(break_latched_, false); }
  bool break_latched() const { return break_latched_; }
  bool quit_queued() const {
    return std::any_of(queue_.begin(), queue_.end(), [](const Event& e) { return e.kind == EventKind::Quit; });
  }

 private:
  void key_down(const SDL_KeyboardEvent& key, Micros now);
  void text(const char* utf8, Micros now);
  void push(Event e, Micros now);

  std::deque<Event> queue_;
  std::optional<Event> pending_key_;
  bool break_latched_ = false;
};

}  // namespace somnara
