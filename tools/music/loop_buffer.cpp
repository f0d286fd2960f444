#include "music/loop_buffer.h"

#include <algorithm>
#include <cmath>

namespace somnara::tools {

LoopBuffer::LoopBuffer(int rate, double seconds)
    : rate_(rate), left_(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0), right_(left_.size(), 0.0) {}

void LoopBuffer::start_quietly(double window) {
  const std::size_t n = frames();
  const auto span = std::min(n - 1, static_cast<std::size_t>(window * rate_));
  // How far a first play would jump out of silence, and how far the loop
  // jumps where it wraps, if it started at frame i.
  const auto jump = [&](std::size_t i) {
    const std::size_t before = (i + n - 1) % n;
    return std::max({std::abs(left_[i]), std::abs(right_[i]), std::abs(left_[i] - left_[before]),
                     std::abs(right_[i] - right_[before])});
  };
  std::size_t best = 0;
  for (std::size_t back = 1; back <= span; ++back)
    if (jump(n - back) < jump(best)) best = n - back;
  std::rotate(left_.begin(), left_.begin() + static_cast<std::ptrdiff_t>(best), left_.end());
  std::rotate(right_.begin(), right_.begin() + static_cast<std::ptrdiff_t>(best), right_.end());
}

}  // namespace somnara::tools
