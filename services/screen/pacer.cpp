#include "services/screen/pacer.h"

namespace somnara {

void Pacer::show() {
  platform_.present(screen_);
  ++frames_;
  dirty_ = false;
}

void Pacer::before_change() {
  if (!dirty_) return;
  if (platform_.now() < due_) platform_.sleep_until(due_);
  show();
}

void Pacer::changed() {
  if (dirty_) return;
  dirty_ = true;
  due_ = frame_start(frame_after(platform_.now()));
}

void Pacer::flush() { before_change(); }

void Pacer::show_if_due() {
  if (dirty_ && platform_.now() >= due_) show();
}

void Pacer::sleep_until(Micros t) {
  if (dirty_ && due_ <= t) {
    if (platform_.now() < due_) platform_.sleep_until(due_);
    show();
  }
  if (platform_.now() < t) platform_.sleep_until(t);
}

void Pacer::wait_event_until(Micros t) {
  if (dirty_ && due_ <= t) {
    if (platform_.now() < due_) platform_.sleep_until(due_);
    show();
  }
  if (platform_.now() < t) platform_.wait_event_until(t);
}

}  // namespace somnara
