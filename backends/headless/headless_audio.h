// The headless machine's sound device: nothing is heard, but every sample,
// tone and hold is logged with its times, and a sample lasts as long as its
// file would play.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/platform/audio.h"

namespace somnara {

class HeadlessAudio final : public Audio {
 public:
  explicit HeadlessAudio(Clock& clock) : clock_(clock) {}

  struct SampleRecord {
    std::string path;
    bool loop = false;
    Micros start = 0;
    Micros end = 0;       // when it would end by itself (never for a loop), holds included
    Micros stopped = -1;  // when a later sample cut it off
  };
  struct ToneRecord {
    int frequency = 0;
    Micros start = 0;
    Micros end = 0;
  };
  // A time the sound was held (quiet, kept where it was); `end` is -1 while
  // it still is. A sample or tone sounding then ends as much later.
  struct HoldRecord {
    Micros start = 0;
    Micros end = -1;
  };

  void set_available(bool available) { available_ = available; }
  const std::vector<SampleRecord>& samples() const { return samples_; }
  const std::vector<std::string>& preloaded() const { return preloaded_; }  // the paths handed over for loading ahead
  const std::vector<ToneRecord>& tones() const { return tones_; }
  const std::vector<HoldRecord>& holds() const { return holds_; }
  int default_sounds() const { return default_sounds_; }
  void clear_tones() { tones_.clear(); }

  bool open() override { return available_; }
  void preload(const std::vector<std::string>& host_paths) override {
    preloaded_.insert(preloaded_.end(), host_paths.begin(), host_paths.end());
  }
  std::optional<Micros> start_sample(const std::string& host_path, bool loop) override;
  Micros start_default_sound() override;
  void start_tone(int frequency, Micros until) override { tones_.push_back({frequency, clock_.now(), until}); }
  void hold() override;
  void release() override;

 private:
  void cut_playing_sample();

  Clock& clock_;
  bool available_ = true;
  std::vector<SampleRecord> samples_;
  std::vector<std::string> preloaded_;
  std::vector<ToneRecord> tones_;
  std::vector<HoldRecord> holds_;
  int default_sounds_ = 0;
};

// The length of a WAV file in microseconds, or -1 when it is not one or
// lies outside the limits a sample must keep.
Micros wav_duration(const std::string& host_path);

}  // namespace somnara
