// Sound through SDL_mixer: the samples come through the mixer's music hook
// (see SampleMixer), converted to the device's format as they play; the
// speaker's tones have a channel of their own, so that tones and samples
// can overlap. Short samples are kept in memory in their stored format;
// long ones (music) are read from their files as they play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/pcm_sound.h"
#include "backends/sdl/sample_mixer.h"
#include "backends/sdl/sdl_ptrs.h"
#include "services/platform/audio.h"
#include "services/platform/clock.h"

namespace somnara {

class SdlAudio final : public Audio {
 public:
  // The clock tells when what starts now is heard to its end. The device
  // takes sound in pieces of `buffer_frames`: small on the desktop, for a
  // short delay; larger in the browser, where each piece costs a call
  // from the page's audio into the program.
  explicit SdlAudio(Clock& clock, int buffer_frames = 1024) : clock_(clock), buffer_frames_(buffer_frames) {}
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open() override;
  void preload(const std::vector<std::string>& host_paths) override;
  std::optional<Micros> start_sample(const std::string& host_path, bool loop) override;
  Micros start_default_sound() override;
  void start_tone(int frequency, Micros until) override;
  void hold() override;
  void release() override;

  // What lies between the device's buffer and the ear (0 unless told): the
  // play-to-end waits include it.
  void set_output_delay(Micros delay);

  // A sample is kept in memory, decoded in its own format, when it takes at
  // most this much: a spoken phrase of up to 45 s at 22 kHz. Longer ones are
  // read from their files while they play.
  static constexpr std::size_t kKeptSampleBytes = 2u << 20;
  // All kept samples together stay within this much.
  static constexpr std::size_t kKeptBudget = 24u << 20;
  // What the kept samples take in memory, and how many they are.
  std::size_t kept_bytes() const { return kept_bytes_; }
  std::size_t kept_count() const { return kept_.size(); }

 private:
  void close();
  // The sample's stored sound, from memory or its file; nothing when it
  // cannot be played.
  std::unique_ptr<SampleSource> source_for(const std::string& host_path);
  bool keep(const std::string& host_path, const WavHeader& header);
  std::optional<Micros> play(std::unique_ptr<SampleSource> source, bool loop);
  std::int64_t frames_for(Micros duration) const;

  Clock& clock_;
  int buffer_frames_;
  bool open_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  Micros latency_ = 0;  // sound mixed now is heard this much later: the device buffer and the output delay
  Micros output_delay_ = 0;
  Micros next_tone_open_ = 0;
  std::unique_ptr<SampleMixer> samples_;
  std::map<std::string, std::shared_ptr<const PcmSound>> kept_;
  std::size_t kept_bytes_ = 0;
  std::shared_ptr<const PcmSound> beep_;
  // The speaker's tone, kept until the next replaces it.
  std::vector<std::int16_t> tone_pcm_;
  MixChunkPtr tone_;
};

}  // namespace somnara
