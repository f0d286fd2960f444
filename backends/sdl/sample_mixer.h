// The samples' part of the sound device's output: samples take turns on two
// lanes, so that the one ending can fade out while the next fades in. It
// runs as the mixer's music hook, on the mixer's thread, before the tones'
// channel is added.
#pragma once

#include <SDL2/SDL_stdinc.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "backends/sdl/sample_fade.h"
#include "backends/sdl/sample_playback.h"

namespace somnara {

class SampleMixer {
 public:
  SampleMixer(int channels, int fade_in_frames, int fade_out_frames);

  // Starts `playback` on the lane that is not the latest one's and makes it
  // the latest. The lane's earlier playback, silent long ago unless samples
  // follow each other within milliseconds, is handed back to be freed off
  // the mixer's thread.
  std::unique_ptr<SamplePlayback> start(std::unique_ptr<SamplePlayback> playback);
  // Lowers the latest sample to silence.
  void fade_out_latest();
  // Whether the latest sample has been lowered all the way (or none plays).
  bool latest_silent() const;
  // Takes every playback back, for a device about to close.
  void clear();
  // Lowers every sample to silence and then stops reading them on, until
  // release() raises them again from where they stopped.
  void hold() { held_.store(true, std::memory_order_release); }
  void release() { held_.store(false, std::memory_order_release); }

  // SDL_mixer's music hook: writes the samples into `stream`, which the
  // mixer has cleared, as signed 16-bit frames of the device's channels.
  static void SDLCALL hook(void* mixer, Uint8* stream, int bytes);

 private:
  struct Lane {
    std::unique_ptr<SamplePlayback> playback;
    SampleFade fade;
  };
  void mix(std::int16_t* out, int frames);

  // The level of all samples together under a hold: 1 sounding, 0 held
  // (only the mixer's thread changes it), at `frame` frames into a buffer.
  double hold_level(int frame) const;

  int channels_;
  int fade_in_frames_, fade_out_frames_;
  std::atomic<bool> held_{false};
  std::atomic<bool> held_silent_{false};
  double hold_level_ = 1.0;
  mutable std::mutex mutex_;
  std::array<Lane, 2> lanes_;
  int latest_ = -1;
  std::vector<std::int16_t> piece_;  // one lane's sound before it is added
};

}  // namespace somnara
