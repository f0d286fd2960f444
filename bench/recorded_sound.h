// The sound SDL's disk driver writes while the program runs, read as it
// grows: 16-bit stereo at 44.1 kHz, as the program opens the device. The
// driver writes each buffer as it is mixed, at the pace it would be heard,
// so the file's length tells what is being heard now.
#pragma once

#include <string>

namespace somnara::bench {

class RecordedSound {
 public:
  static constexpr long kRate = 44100;  // frames a second

  explicit RecordedSound(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  // Frames written so far.
  long frames() const;
  static long frames_in(double seconds) { return static_cast<long>(seconds * kRate); }

  // The loudest sample of frames [from, to), of what has been written.
  int peak(long from, long to) const;
  // The same for the voices and the music alone: an average over 11
  // frames (two periods of the induction's 8 kHz speaker tone) takes the
  // tone out and keeps most of a voice.
  int voice_peak(long from, long to) const;
  // The voice peak of the last `seconds` written.
  int recent_voice_peak(double seconds) const;

 private:
  std::string path_;
};

// A peak as decibels below full scale; -99 for silence.
double dbfs(int peak);

}  // namespace somnara::bench
