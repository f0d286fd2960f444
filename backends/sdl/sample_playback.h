// One sample as it plays: its stored sound converted, a piece at a time on
// the mixer's thread, to the device's rate and channels as signed 16-bit.
// Converting as it plays keeps only a few buffers of the device's format in
// memory, however long the sample is.
#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "backends/sdl/sample_source.h"

namespace somnara {

class SamplePlayback {
 public:
  // Nothing when SDL cannot convert the source's format to the device's.
  static std::unique_ptr<SamplePlayback> make(std::unique_ptr<SampleSource> source, bool loop, int device_rate,
                                              int device_channels);
  ~SamplePlayback();
  SamplePlayback(const SamplePlayback&) = delete;
  SamplePlayback& operator=(const SamplePlayback&) = delete;

  // Writes up to `frames` frames of the device's format; fewer only when the
  // sample has ended (a repeating one never does).
  int render(std::int16_t* out, int frames);
  bool ended() const { return ended_; }

 private:
  SamplePlayback(std::unique_ptr<SampleSource> source, SDL_AudioStream* stream, bool loop, int device_channels);
  // Hands the converter the next piece of the source; false at its end.
  bool feed();

  std::unique_ptr<SampleSource> source_;
  SDL_AudioStream* stream_;
  bool loop_;
  int device_frame_bytes_;
  bool flushed_ = false;
  bool ended_ = false;
  std::vector<std::uint8_t> piece_;
};

}  // namespace somnara
