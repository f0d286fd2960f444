/*
 * Adds up to two sample playbacks into an output buffer, each shaped by its own fade. A new sample
 * takes the lane the latest one does not hold, so the earlier one can still sound while it fades.
 * The lanes, their fades and latest_ are shared between the controlling calls and mix(), under one
 * mutex. To fade the old sample, call fade_out_latest() before start(), which moves latest_ on.
 */
#include "services/platform/sdl/sample_mixer.h"

#include <algorithm>

namespace somnara {
namespace {

constexpr int kPieceFrames = 1024;

}  // namespace

SampleMixer::SampleMixer(int channels, int fade_in_frames, int fade_out_frames)
    : channels_(channels),
      fade_in_frames_(fade_in_frames),
      fade_out_frames_(fade_out_frames),
      piece_(static_cast<std::size_t>(kPieceFrames * channels)) {}

// Hands back the playback that held the lane, so it is destroyed after the lock is released.
std::unique_ptr<SamplePlayback> SampleMixer::start(std::unique_ptr<SamplePlayback> playback) {
  const std::lock_guard lock(mutex_);
  // From -1 (none yet) the lanes go 0, 1, 0.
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
  if (latest_ < 0) return true;
  const Lane& lane = lanes_[static_cast<std::size_t>(latest_)];
  return lane.playback == nullptr || lane.playback->ended() || lane.fade.silent();
}

void SampleMixer::clear() {
  // Declared before the lock, so the playbacks are destroyed after it is released.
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

void SampleMixer::mix(std::int16_t* out, int frames) {
  const std::lock_guard lock(mutex_);
  for (Lane& lane : lanes_) {
    // A lane lowered to silence is not read on: its sound would not be heard.
    if (lane.playback == nullptr || lane.playback->ended() || lane.fade.silent()) continue;
    for (int done = 0; done < frames;) {
      // At most kPieceFrames at a time, which is all piece_ holds.
      const int n = lane.playback->render(piece_.data(), std::min(kPieceFrames, frames - done));
      if (n == 0) break;
      const int values = n * channels_;
      SampleFade::apply(0, piece_.data(), values * static_cast<int>(sizeof(std::int16_t)), &lane.fade);
      std::int16_t* into = out + static_cast<std::ptrdiff_t>(done) * channels_;
      // Adds to what the buffer already holds; 30000 + 10000 is clamped to 32767 instead of
      // wrapping.
      for (int i = 0; i < values; ++i)
        into[i] = static_cast<std::int16_t>(std::clamp(into[i] + piece_[static_cast<std::size_t>(i)], -32768, 32767));
      done += n;
    }
  }
}

}  // namespace somnara
