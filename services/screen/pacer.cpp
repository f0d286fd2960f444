/*
 * Holds at most one pending change, marked by dirty_ and due_, and presents it once its tick has
 * come.
 */
#include "services/screen/pacer.h"

namespace somnara {

void Pacer::show() {
  display_.present(screen_);
  ++frames_;
  dirty_ = false;
}

void Pacer::before_change() {
  if (!dirty_) return;
  const bool broke = breaks_.sleep ? breaks_.sleep(due_) : false;
  // The break watch may return before the tick, so the rest is slept here.
  if (clock_.now() < due_) clock_.sleep_until(due_);
  show();
  // dirty_ is already clear, so the question can itself draw without waiting for this frame again.
  if (broke) breaks_.ask();
}

void Pacer::changed() {
  // Further changes join the pending frame and keep its time. A first change at 20000 microseconds
  // is due at 33333.
  if (dirty_) return;
  dirty_ = true;
  due_ = frame_start(frame_after(clock_.now()));
}

void Pacer::flush() { before_change(); }

void Pacer::show_if_due() {
  if (dirty_ && clock_.now() >= due_) show();
}

void Pacer::sleep_until(Micros t) {
  if (dirty_ && due_ <= t) {
    if (clock_.now() < due_) clock_.sleep_until(due_);
    show();
  }
  if (clock_.now() < t) clock_.sleep_until(t);
}

void Pacer::wait_event_until(Micros t) {
  if (dirty_ && due_ <= t) {
    if (clock_.now() < due_) clock_.sleep_until(due_);
    show();
  }
  if (clock_.now() < t) clock_.wait_event_until(t);
}

}  // namespace somnara
