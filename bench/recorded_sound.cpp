/*
 * Measures the loudness of a sound file that may still be growing. Each call asks the file afresh
 * and keeps nothing between calls, so a later call sees what was appended since. Both peaks take
 * their samples from one bounded read.
 */
#include "recorded_sound.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace somnara::bench {
namespace {

constexpr long kBytesPerFrame = 4;
constexpr int kAverageFrames = 11;

// Frames [from, to) of both channels, as far as they are written.
std::vector<std::int16_t> read_frames(const std::string& path, long from, long to) {
  from = std::max(from, 0L);
  std::vector<std::int16_t> samples;
  if (to <= from) return samples;
  std::ifstream in(path, std::ios::binary);
  in.seekg(from * kBytesPerFrame);
  samples.resize(static_cast<std::size_t>((to - from) * 2));
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
  // A range beyond the written end, or a file that does not open, gives fewer samples or none; an
  // odd last byte is dropped.
  samples.resize(static_cast<std::size_t>(in.gcount() / 2));
  return samples;
}

}  // namespace

long RecordedSound::frames() const {
  struct stat st {};
  if (stat(path_.c_str(), &st) != 0) return 0;
  return static_cast<long>(st.st_size) / kBytesPerFrame;
}

int RecordedSound::peak(long from, long to) const {
  int peak = 0;
  for (const std::int16_t s : read_frames(path_, from, to)) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

int RecordedSound::voice_peak(long from, long to) const {
  const std::vector<std::int16_t> samples = read_frames(path_, from, to);
  int peak = 0;
  for (std::size_t channel = 0; channel < 2; ++channel) {
    long sum = 0;
    for (std::size_t i = channel, n = 0; i < samples.size(); i += 2, ++n) {
      sum += samples[i];
      // The channels alternate, so the sample leaving the window lies 22 entries back: at n = 11
      // on channel 0, i is 22 and sample 0 goes out.
      if (n >= kAverageFrames) sum -= samples[i - 2 * kAverageFrames];
      // Only full windows count, so fewer than 11 frames give 0.
      if (n + 1 >= kAverageFrames) peak = std::max(peak, static_cast<int>(std::labs(sum) / kAverageFrames));
    }
  }
  return peak;
}

int RecordedSound::recent_voice_peak(double seconds) const {
  const long end = frames();
  // The start is negative while the file is shorter than the span; read_frames raises it to 0.
  return voice_peak(end - frames_in(seconds), end);
}

// Half scale, 16384, gives about -6.0.
double dbfs(int peak) { return peak <= 0 ? -99.0 : 20.0 * std::log10(peak / 32768.0); }

}  // namespace somnara::bench
