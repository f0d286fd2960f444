/*
 * Measures a whole sound with libebur128 and turns that one measurement into a single gain for
 * every sample. The peak after the gain is worked out beforehand, so a refused sound stays
 * untouched, as does one that cannot be measured.
 */
#include "common/loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace somnara::tools {

std::optional<Loudness> measure_loudness(const std::vector<double>& interleaved, int channels, int rate) {
  const auto close = [](ebur128_state* st) { ebur128_destroy(&st); };
  std::unique_ptr<ebur128_state, decltype(close)> st(
      ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(rate),
                   EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK),
      close);
  if (!st) return std::nullopt;
  // Must be set before the frames go in; dual mono counts the one channel twice and so reads about
  // 3 LU louder.
  if (channels == 1) ebur128_set_channel(st.get(), 0, EBUR128_DUAL_MONO);
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  if (ebur128_add_frames_double(st.get(), interleaved.data(), frames) != EBUR128_SUCCESS) return std::nullopt;
  Loudness m;
  // Silence gives minus infinity with a success code, so the finite check is what turns it away.
  if (ebur128_loudness_global(st.get(), &m.lufs) != EBUR128_SUCCESS || !std::isfinite(m.lufs)) return std::nullopt;
  double peak = 0.0;
  for (unsigned c = 0; c < static_cast<unsigned>(channels); ++c) {
    double p = 0.0;
    if (ebur128_true_peak(st.get(), c, &p) != EBUR128_SUCCESS) return std::nullopt;
    peak = std::max(peak, p);
  }
  // The floor keeps log10 away from zero; a peak of 0 reads as -180 dBTP.
  m.true_peak_dbtp = 20.0 * std::log10(std::max(peak, 1e-9));
  return m;
}

bool normalise_loudness(std::vector<double>& interleaved, int channels, int rate, const LoudnessTarget& target) {
  const auto m = measure_loudness(interleaved, channels, rate);
  if (!m) {
    std::fprintf(stderr, "loudness: the sound is too short or silent to measure\n");
    return false;
  }
  // A gain moves the loudness and the true peak by the same decibels; the
  // writer's rounding to 16 bits may add a trace to the peak.
  constexpr double kRoundingMargin = 0.1;
  // Measured -26 LUFS with a -8 dBTP peak and target -20: the gain is 6 dB and the peak -2, under
  // the -1.1 limit, so samples are multiplied by about 1.995.
  const double gain_db = target.lufs - m->lufs;
  if (m->true_peak_dbtp + gain_db > target.true_peak_dbtp - kRoundingMargin) {
    std::fprintf(stderr, "loudness: at %.1f LUFS the true peak would be %.2f dBTP, above %.1f\n", target.lufs,
                 m->true_peak_dbtp + gain_db, target.true_peak_dbtp);
    return false;
  }
  const double gain = std::pow(10.0, gain_db / 20.0);
  for (double& v : interleaved) v *= gain;
  return true;
}

}  // namespace somnara::tools
