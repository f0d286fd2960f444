// Brings a sound to the program's one listening level: every sample, spoken
// or music, plays at the same integrated loudness (EBU R 128), so that the
// user never has to reach for the volume between the music and the voice.
// The measuring is libebur128's; a mono sound is measured as the two
// speakers play it (dual mono), since that is how it is heard beside the
// stereo music.
#pragma once

#include <optional>
#include <vector>

namespace somnara::tools {

struct Loudness {
  double lufs = 0.0;            // integrated loudness
  double true_peak_dbtp = 0.0;  // highest true peak of all channels
};

struct LoudnessTarget {
  double lufs = -20.0;
  double true_peak_dbtp = -1.0;  // never above this
};

// Interleaved frames in -1..1; nothing when the sound is too short or too
// quiet to have an integrated loudness.
std::optional<Loudness> measure_loudness(const std::vector<double>& interleaved, int channels, int rate);

// Scales the sound to the target loudness. When `may_limit` is set, peaks
// that would pass the true-peak ceiling are held down by a look-ahead
// limiter (speech has short peaks far above its level); without it, or when
// the target cannot be met, it reports why on stderr and returns false.
bool normalise_loudness(std::vector<double>& interleaved, int channels, int rate, const LoudnessTarget& target,
                        bool may_limit);

}  // namespace somnara::tools
