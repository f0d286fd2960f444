// Sound through SDL_mixer: channel 0 plays samples (a new one ends the one
// playing), channel 1 the speaker's tones, so the two can overlap.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/platform/audio.h"
#include "services/platform/clock.h"
#include "services/platform/sdl/sdl_ptrs.h"

namespace somnara {

class SdlAudio final : public Audio {
 public:
  // The clock tells when what starts now is heard to its end.
  explicit SdlAudio(Clock& clock) : clock_(clock) {}
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open() override;
  std::optional<Micros> start_sample(const std::string& host_path, bool loop) override;
  Micros start_default_sound() override;
  void start_tone(int frequency, Micros until) override;

 private:
  // Sound of the program's own making, kept until it is replaced.
  struct Synth {
    std::vector<std::int16_t> pcm;
    MixChunkPtr chunk;
  };
  void close();
  void load(Synth& synth, std::vector<std::int16_t> pcm);
  void release(Synth& synth);
  Micros length(const Mix_Chunk& chunk) const;
  std::int64_t frames_for(Micros duration) const;

  Clock& clock_;
  bool open_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  Micros latency_ = 0;  // the device buffer: sound mixed now is heard this much later
  Micros next_tone_open_ = 0;
  std::map<std::string, MixChunkPtr> samples_;
  Synth tone_, beep_;
};

}  // namespace somnara
