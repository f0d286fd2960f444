// A stereo buffer that is played as an endless loop. Everything written past
// its end wraps round to its start, so a note that still rings when the loop
// restarts is heard there too: the loop sounds as if it had always been
// playing, and its end joins its start without a step.
#pragma once

#include <cstddef>
#include <vector>

namespace somnara::tools {

class LoopBuffer {
 public:
  LoopBuffer(int rate, double seconds);

  int rate() const { return rate_; }
  std::size_t frames() const { return left_.size(); }
  double seconds() const { return static_cast<double>(frames()) / rate_; }

  // Adds to the frame at `index`, taken modulo the loop length.
  void add(std::size_t index, double left, double right) {
    const std::size_t i = index % left_.size();
    left_[i] += left;
    right_[i] += right;
  }
  double left(std::size_t i) const { return left_[i]; }
  double right(std::size_t i) const { return right_[i]; }

  // Turns the loop so that it starts at the frame, within `window` seconds
  // before its current start, that is nearest to silence and to the frame
  // before it; the loop itself is unchanged, but a first play then begins
  // close to silence and the wrap is smaller than a usual step.
  void start_quietly(double window);

 private:
  int rate_;
  std::vector<double> left_;
  std::vector<double> right_;
};

}  // namespace somnara::tools
