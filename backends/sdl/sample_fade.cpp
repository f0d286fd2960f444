/*
 * The level moves by a fixed step per frame and is held between 0 and 1, which gives a straight
 * ramp. Two atomics join the threads: falling_ carries the request to the mixer's callback, and
 * silent_ carries the result back.
 */
#include "backends/sdl/sample_fade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace somnara {

void SampleFade::prepare(int channels, int rise_frames, int fall_frames) {
  falling_.store(false, std::memory_order_relaxed);
  silent_.store(false, std::memory_order_relaxed);
  level_ = 0.0;
  // At least one frame is assumed, so a length of 0 gives a full step of 1.0, not a division by
  // zero.
  rise_ = 1.0 / std::max(rise_frames, 1);
  fall_ = 1.0 / std::max(fall_frames, 1);
  channels_ = std::max(channels, 1);
}

void SampleFade::apply(int /*channel*/, void* stream, int bytes, void* fade) {
  SampleFade& f = *static_cast<SampleFade*>(fade);
  const bool falling = f.falling_.load(std::memory_order_acquire);
  if (!falling && f.level_ >= 1.0) return;  // fully up: the sound passes unchanged
  auto* pcm = static_cast<std::int16_t*>(stream);
  const int frames = bytes / (static_cast<int>(sizeof(std::int16_t)) * f.channels_);
  for (int i = 0; i < frames; ++i) {
    // A fall starts from the level reached so far: at 0.5 with fall_frames of 4, silence comes
    // after two frames.
    f.level_ = falling ? std::max(0.0, f.level_ - f.fall_) : std::min(1.0, f.level_ + f.rise_);
    for (int c = 0; c < f.channels_; ++c) {
      std::int16_t& s = pcm[i * f.channels_ + c];
      s = static_cast<std::int16_t>(std::lround(s * f.level_));
    }
  }
  if (falling && f.level_ <= 0.0) f.silent_.store(true, std::memory_order_release);
}

}  // namespace somnara
