#include "music/loop_buffer.h"

#include <algorithm>
#include <cmath>

namespace somnara::tools {

LoopBuffer::LoopBuffer(int rate, double seconds)
    : rate_(rate), left_(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0), right_(left_.size(), 0.0) {}

void LoopBuffer::normalise(double peak) {
  double loudest = 0.0;
  for (std::size_t i = 0; i < frames(); ++i) loudest = std::max({loudest, std::abs(left_[i]), std::abs(right_[i])});
  if (loudest <= 0.0) return;
  const double gain = peak / loudest;
  for (std::size_t i = 0; i < frames(); ++i) {
    left_[i] *= gain;
    right_[i] *= gain;
  }
}

void LoopBuffer::start_quietly(double window) {
  const std::size_t n = frames();
  const auto span = std::min(n, static_cast<std::size_t>(window * rate_));
  std::size_t best = 0;
  double quietest = std::abs(left_[0]) + std::abs(right_[0]);
  for (std::size_t back = 1; back <= span; ++back) {
    const std::size_t i = n - back;
    const double level = std::abs(left_[i]) + std::abs(right_[i]);
    if (level < quietest) {
      quietest = level;
      best = i;
    }
  }
  std::rotate(left_.begin(), left_.begin() + static_cast<std::ptrdiff_t>(best), left_.end());
  std::rotate(right_.begin(), right_.begin() + static_cast<std::ptrdiff_t>(best), right_.end());
}

}  // namespace somnara::tools
