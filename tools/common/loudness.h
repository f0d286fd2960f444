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

// Scales the sound to the target loudness. When that would lift its true
// peak above the ceiling, it leaves the sound as it is, says why on stderr
// and returns false: the sound itself must then be made less peaky.
bool normalise_loudness(std::vector<double>& interleaved, int channels, int rate, const LoudnessTarget& target);

}  // namespace somnara::tools
