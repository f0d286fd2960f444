// Sound through SDL_mixer: samples take turns on two channels, so that the
// one ending can fade out while the next fades in; a third channel plays the
// speaker's tones, so that tones and samples can overlap. Samples are
// decoded once and kept, within a memory budget.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/platform/audio.h"
#include "services/platform/clock.h"
#include "services/platform/sdl/sample_fade.h"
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
  void preload(const std::vector<std::string>& host_paths) override;
  std::optional<Micros> start_sample(const std::string& host_path, bool loop) override;
  Micros start_default_sound() override;
  void start_tone(int frequency, Micros until) override;

  // The samples of a run, decoded, are kept within this much memory (room
  // for three long pieces of music at the limit of one sample, and the
  // voices); beyond it a sample is decoded each time it starts.
  static constexpr std::size_t kKeptBudget = 192u << 20;
  // What the kept samples take in memory, decoded, and how many they are.
  std::size_t kept_bytes() const { return kept_bytes_; }
  std::size_t kept_count() const { return kept_.size(); }

 private:
  // Sound of the program's own making, kept until it is replaced.
  struct Synth {
    std::vector<std::int16_t> pcm;
    MixChunkPtr chunk;
  };
  void close();
  void load(Synth& synth, std::vector<std::int16_t> pcm);
  void release(Synth& synth);
  MixChunkPtr decode(const std::string& host_path) const;
  bool keep(const std::string& host_path, MixChunkPtr& chunk);
  void fade_out_sample();
  bool play_sample(Mix_Chunk& chunk, bool loop, MixChunkPtr passing = nullptr);
  Micros length(const Mix_Chunk& chunk) const;
  std::int64_t frames_for(Micros duration) const;

  Clock& clock_;
  bool open_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  Micros latency_ = 0;  // the device buffer: sound mixed now is heard this much later
  Micros next_tone_open_ = 0;
  std::map<std::string, MixChunkPtr> kept_;
  std::size_t kept_bytes_ = 0;
  int sample_channel_ = -1;  // the channel of the latest sample
  std::array<SampleFade, 2> fades_;
  // A sample too large to keep, owned by the channel that plays it until
  // that channel plays the next.
  std::array<MixChunkPtr, 2> passing_;
  Synth tone_, beep_;
};

}  // namespace somnara
