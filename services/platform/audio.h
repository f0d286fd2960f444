// The sound device: one channel for samples, one for the speaker's tones.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/platform/clock.h"

namespace somnara {

class Audio {
 public:
  virtual ~Audio() = default;

  // Makes sure the sound device is open; false when there is none (the next
  // call tries again).
  virtual bool open() = 0;
  // Reads these sample files now, so that a sample starts at once when it
  // is asked for rather than after a read from the disk (long ones may be
  // left to be read as they play); a file that cannot be played is passed
  // over (and fails again when it is started).
  virtual void preload(const std::vector<std::string>& host_paths) = 0;
  // Starts a sample on the one sample channel, ending the one playing.
  // Returns the time its last sound is heard (for play-to-end), or nullopt
  // when the file cannot be played.
  virtual std::optional<Micros> start_sample(const std::string& host_path, bool loop) = 0;
  // A fallback beep for a file that cannot be played; returns its end time.
  virtual Micros start_default_sound() = 0;
  // Starts a speaker tone (square wave) from now until `until`.
  virtual void start_tone(int frequency, Micros until) = 0;
  // Quiets everything that sounds and keeps it where it is until release(),
  // which lets it go on from there: for a question that may end the
  // program. A sample or tone then ends as much later as it was held.
  virtual void hold() = 0;
  virtual void release() = 0;
};

// A machine without a sound device: nothing is heard, so nothing is waited
// for (the beep "ends" at the clock's start, long past).
class NullAudio final : public Audio {
 public:
  bool open() override { return false; }
  void preload(const std::vector<std::string>& /*host_paths*/) override {}
  std::optional<Micros> start_sample(const std::string& /*host_path*/, bool /*loop*/) override { return std::nullopt; }
  Micros start_default_sound() override { return 0; }
  void start_tone(int /*frequency*/, Micros /*until*/) override {}
  void hold() override {}
  void release() override {}
};

}  // namespace somnara
