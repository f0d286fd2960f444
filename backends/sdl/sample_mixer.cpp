/*
 * Adds up to two playing samples into the device's buffer, each through its own fade and all under
 * one shared hold level. The owner's calls and the mixer's callback meet at mutex_, which guards
 * the lanes and latest_, while hold() and release() just flip an atomic that mix() picks up. Each
 * buffer mixed moves the hold level on, so a hold or release is heard as a ramp that may span
 * several buffers.
 */
#include "backends/sdl/sample_mixer.h"

#include <algorithm>
#include <cmath>

namespace somnara {
namespace {

constexpr int kPieceFrames = 1024;

}  // namespace

SampleMixer::SampleMixer(int channels, int fade_in_frames, int fade_out_frames)
    : channels_(channels),
      fade_in_frames_(fade_in_frames),
      fade_out_frames_(fade_out_frames),
      piece_(static_cast<std::size_t>(kPieceFrames * channels)) {}

std::unique_ptr<SamplePlayback> SampleMixer::start(std::unique_ptr<SamplePlayback> playback) {
  const std::lock_guard lock(mutex_);
  // With nothing started, latest_ is -1 and lane 0 is taken; after that the lanes alternate.
  const int next = latest_ == 0 ? 1 : 0;
  Lane& lane = lanes_[static_cast<std::size_t>(next)];
  lane.playback.swap(playback);
  lane.fade.prepare(channels_, fade_in_frames_, fade_out_frames_);
  latest_ = next;
  return playback;
}

void SampleMixer::fade_out_latest() {
  const std::lock_guard lock(mutex_);
  if (latest_ >= 0) lanes_[static_cast<std::size_t>(latest_)].fade.fade_out();
}

bool SampleMixer::latest_silent() const {
  const std::lock_guard lock(mutex_);
  // Under a finished hold mix() renders nothing, so a lane's own fade would never advance; without
  // this test a caller waiting for silence would wait in vain.
  if (latest_ < 0 || held_silent_.load(std::memory_order_acquire)) return true;
  const Lane& lane = lanes_[static_cast<std::size_t>(latest_)];
  return lane.playback == nullptr || lane.playback->ended() || lane.fade.silent();
}

void SampleMixer::clear() {
  // Declared before the lock, so it is destroyed after it: the playbacks are freed with the mutex
  // already released.
  std::array<std::unique_ptr<SamplePlayback>, 2> gone;
  const std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < lanes_.size(); ++i) gone[i] = std::move(lanes_[i].playback);
  latest_ = -1;
}

void SampleMixer::hook(void* mixer, Uint8* stream, int bytes) {
  auto& self = *static_cast<SampleMixer*>(mixer);
  const int frame_bytes = self.channels_ * static_cast<int>(sizeof(std::int16_t));
  self.mix(reinterpret_cast<std::int16_t*>(stream), bytes / frame_bytes);
}

double SampleMixer::hold_level(int frame) const {
  if (held_.load(std::memory_order_relaxed))
    return std::max(0.0, hold_level_ - static_cast<double>(frame) / std::max(fade_out_frames_, 1));
  return std::min(1.0, hold_level_ + static_cast<double>(frame) / std::max(fade_in_frames_, 1));
}

void SampleMixer::mix(std::int16_t* out, int frames) {
  const std::lock_guard lock(mutex_);
  const bool held = held_.load(std::memory_order_acquire);
  // Under a hold the samples are read only while they fade, so that they go
  // on after it from where they fell silent.
  int audible = frames;
  // At level 0.5 with a 662-frame fade out, 331 frames are still heard; the rest of the buffer
  // stays as it was.
  if (held) audible = std::min(frames, static_cast<int>(std::ceil(hold_level_ * std::max(fade_out_frames_, 1))));
  const bool ramp = held || hold_level_ < 1.0;
  for (Lane& lane : lanes_) {
    // A lane lowered to silence is not read on: its sound would not be heard.
    if (lane.playback == nullptr || lane.playback->ended() || lane.fade.silent()) continue;
    for (int done = 0; done < audible;) {
      const int n = lane.playback->render(piece_.data(), std::min(kPieceFrames, audible - done));
      if (n == 0) break;
      const int values = n * channels_;
      SampleFade::apply(0, piece_.data(), values * static_cast<int>(sizeof(std::int16_t)), &lane.fade);
      std::int16_t* into = out + static_cast<std::ptrdiff_t>(done) * channels_;
      for (int i = 0; i < values; ++i) {
        int value = piece_[static_cast<std::size_t>(i)];
        // Dividing by channels_ gives one frame's channels the same level; the + 1 makes the last
        // frame land on the level stored below.
        if (ramp) value = static_cast<int>(std::lround(value * hold_level(done + i / channels_ + 1)));
        // Loud lanes saturate instead of wrapping: 30000 + 10000 gives 32767.
        into[i] = static_cast<std::int16_t>(std::clamp(into[i] + value, -32768, 32767));
      }
      done += n;
    }
  }
  hold_level_ = hold_level(audible);
  held_silent_.store(held && hold_level_ <= 0.0, std::memory_order_release);
}

}  // namespace somnara
