// The level of one sample channel, raised over a few milliseconds when a
// sample starts and lowered to silence when another takes over, frame by
// frame on the mixer's thread: a waveform cut off or begun mid-swing
// clicks. SDL_mixer's own fades change the volume only once per device
// buffer (23 ms), which leaves a fade shorter than that a cut and a longer
// one a staircase of steps.
#pragma once

#include <atomic>

namespace somnara {

class SampleFade {
 public:
  // Set up for a sample about to start on the channel (which must not be
  // playing): silent at first, full after `rise_frames`; lowering takes
  // `fall_frames`. `channels` is the mixer's interleaving.
  void prepare(int channels, int rise_frames, int fall_frames);
  // Asks the mixer's thread to lower the level to silence from its next
  // buffer on; the channel then plays on silently.
  void fade_out() { falling_.store(true, std::memory_order_release); }
  // Whether the mixer's thread has lowered the level all the way.
  bool silent() const { return silent_.load(std::memory_order_acquire); }

  // An SDL_mixer channel effect: applies the level to the channel's signed
  // 16-bit sound before it is mixed. `fade` is the SampleFade.
  static void apply(int channel, void* stream, int bytes, void* fade);

 private:
  std::atomic<bool> falling_{false};
  std::atomic<bool> silent_{false};
  // Touched by the mixer's thread only while the effect is registered.
  double level_ = 0.0;
  double rise_ = 1.0;
  double fall_ = 1.0;
  int channels_ = 2;
};

}  // namespace somnara
