// Sound through SDL_mixer: channel 0 plays samples (a new one ends the one
// playing), channel 1 the speaker's tones, so the two can overlap.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/platform/platform.h"

namespace somnara {

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device if it is not open; false when there is none.
  bool open();
  bool is_open() const { return open_; }

  // Each returns when its sound will have been heard to its end.
  std::optional<Micros> start_sample(const std::string& host_path, bool loop, Micros now);
  Micros start_default_sound(Micros now);
  void start_tone(int frequency, Micros now, Micros until);

 private:
  // Sound of the program's own making, kept until it is replaced.
  struct Synth {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  void close();
  void load(Synth& synth, std::vector<std::int16_t> pcm);
  void release(Synth& synth);
  Micros length(const Mix_Chunk& chunk) const;
  std::int64_t frames_for(Micros duration) const;

  bool open_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  Micros latency_ = 0;  // the device buffer: sound mixed now is heard this much later
  Micros next_tone_open_ = 0;
  std::map<std::string, Mix_Chunk*> samples_;
  Synth tone_, beep_;
};

}  // namespace somnara
