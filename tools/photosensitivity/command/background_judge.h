// Hands frames to an analyser on a second thread, so that the program draws
// the next frame while the last one is judged. Frames reach the analyser in
// the order given, one at a time, exactly as if handed over directly.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "photosensitivity/analyser.h"

namespace somnara::photosensitivity {

class BackgroundJudge {
 public:
  explicit BackgroundJudge(Analyser& analyser);
  ~BackgroundJudge();
  BackgroundJudge(const BackgroundJudge&) = delete;
  BackgroundJudge& operator=(const BackgroundJudge&) = delete;

  // Takes `frame` to be judged at `seconds` and gives back in its place one
  // it no longer needs. Waits while the frame before is still being judged;
  // rethrows what the analyser threw for an earlier frame.
  void add(RgbFrame& frame, double seconds);
  // Waits until every frame given is judged; rethrows as add does.
  void finish();

 private:
  void work();
  void rethrow();  // with the lock held

  Analyser& analyser_;
  std::mutex mutex_;
  std::condition_variable changed_;
  RgbFrame frame_;
  double seconds_ = 0;
  bool full_ = false;  // frame_ waits for, or is in, the analyser
  bool done_ = false;
  std::exception_ptr error_;
  std::thread worker_;  // last: starts once the rest is set
};

}  // namespace somnara::photosensitivity
