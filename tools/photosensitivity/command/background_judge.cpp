/*
 * Passes frames to a worker thread through a single slot, guarded by mutex_. add swaps a frame in
 * and sets full_; work judges it and clears full_, which lets the next add or finish go on. An
 * exception from the analyser is kept in error_ and surfaces in the caller's next add or finish.
 */
#include "command/background_judge.h"

#include <utility>

namespace somnara::photosensitivity {

BackgroundJudge::BackgroundJudge(Analyser& analyser) : analyser_(analyser), worker_([this] { work(); }) {}

BackgroundJudge::~BackgroundJudge() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void BackgroundJudge::rethrow() {
  // Emptied as it is thrown, so one failure is reported once.
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void BackgroundJudge::add(RgbFrame& frame, double seconds) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !full_; });
  rethrow();
  std::swap(frame_, frame);
  seconds_ = seconds;
  full_ = true;
  changed_.notify_all();
}

void BackgroundJudge::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !full_; });
  rethrow();
}

void BackgroundJudge::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return full_ || done_; });
    // full_ is tested before leaving, so a frame still in the slot is judged even after done_ is
    // set.
    if (!full_) return;
    // full_ stays true while unlocked, which keeps add from swapping frame_ under the analyser.
    lock.unlock();
    try {
      analyser_.add_frame(frame_, seconds_);
    } catch (...) {
      lock.lock();
      error_ = std::current_exception();
      lock.unlock();
    }
    lock.lock();
    full_ = false;
    changed_.notify_all();
  }
}

}  // namespace somnara::photosensitivity
