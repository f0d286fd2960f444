#include "common/loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>

namespace somnara::tools {
namespace {

double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

// Lowers the gain wherever a frame would pass `ceiling`: the gain starts to
// fall 4 ms before the peak (a minimum over the look-ahead window, then
// averaged over it, so it never jumps) and recovers over about 80 ms.
void limit_peaks(std::vector<double>& s, int channels, int rate, double ceiling) {
  const std::size_t ch = static_cast<std::size_t>(channels);
  const std::size_t frames = s.size() / ch;
  const auto window = std::max<std::size_t>(1, static_cast<std::size_t>(0.004 * rate));
  std::vector<double> needed(frames, 1.0);
  for (std::size_t f = 0; f < frames; ++f) {
    double loudest = 0.0;
    for (std::size_t c = 0; c < ch; ++c) loudest = std::max(loudest, std::abs(s[f * ch + c]));
    if (loudest > ceiling) needed[f] = ceiling / loudest;
  }
  // held[f]: the least gain needed in frames f .. f + 2 * window.
  std::vector<double> held(frames, 1.0);
  std::deque<std::size_t> rising;  // indices of a monotonic queue
  for (std::size_t f = frames; f-- > 0;) {
    while (!rising.empty() && needed[rising.back()] >= needed[f]) rising.pop_back();
    rising.push_back(f);
    while (rising.front() > f + 2 * window) rising.pop_front();
    held[f] = needed[rising.front()];
  }
  // Averaging the held gain over the window before each frame keeps every
  // frame at or below its own need: each window lies inside a held span.
  const double release = 1.0 - std::exp(-1.0 / (0.08 * rate));
  // Before the first frame the gain is taken as held at its first value.
  if (frames == 0) return;
  double sum = held[0] * static_cast<double>(window), gain = 1.0;
  for (std::size_t f = 0; f < frames; ++f) {
    sum += held[f] - held[f >= window ? f - window : 0];
    gain = std::min(sum / static_cast<double>(window), gain + (1.0 - gain) * release);
    for (std::size_t c = 0; c < ch; ++c) s[f * ch + c] *= gain;
  }
}

}  // namespace

std::optional<Loudness> measure_loudness(const std::vector<double>& interleaved, int channels, int rate) {
  const auto close = [](ebur128_state* st) { ebur128_destroy(&st); };
  std::unique_ptr<ebur128_state, decltype(close)> st(
      ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(rate),
                   EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK),
      close);
  if (!st) return std::nullopt;
  if (channels == 1) ebur128_set_channel(st.get(), 0, EBUR128_DUAL_MONO);
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  if (ebur128_add_frames_double(st.get(), interleaved.data(), frames) != EBUR128_SUCCESS) return std::nullopt;
  Loudness m;
  if (ebur128_loudness_global(st.get(), &m.lufs) != EBUR128_SUCCESS || !std::isfinite(m.lufs)) return std::nullopt;
  double peak = 0.0;
  for (unsigned c = 0; c < static_cast<unsigned>(channels); ++c) {
    double p = 0.0;
    if (ebur128_true_peak(st.get(), c, &p) != EBUR128_SUCCESS) return std::nullopt;
    peak = std::max(peak, p);
  }
  m.true_peak_dbtp = 20.0 * std::log10(std::max(peak, 1e-9));
  return m;
}

bool normalise_loudness(std::vector<double>& interleaved, int channels, int rate, const LoudnessTarget& target,
                        bool may_limit) {
  // Limiting lowers the loudness a little and the gain raises the peaks, so
  // both are settled together; the writer's rounding to 16 bits can add a
  // trace, hence the small margins.
  constexpr double kLoudnessMargin = 0.05;
  constexpr double kPeakMargin = 0.2;
  double gain_db = 0.0;
  double ceiling_db = target.true_peak_dbtp - kPeakMargin - 0.1;
  std::vector<double> work;
  for (int round = 0; round < 12; ++round) {
    work = interleaved;
    const double gain = db_to_gain(gain_db);
    for (double& v : work) v *= gain;
    if (may_limit) limit_peaks(work, channels, rate, db_to_gain(ceiling_db));
    const auto m = measure_loudness(work, channels, rate);
    if (!m) {
      std::fprintf(stderr, "loudness: the sound is too short or silent to measure\n");
      return false;
    }
    const double miss = target.lufs - m->lufs;
    const double over = m->true_peak_dbtp - (target.true_peak_dbtp - kPeakMargin);
    if (std::abs(miss) <= kLoudnessMargin && over <= 0.0) {
      interleaved.swap(work);
      return true;
    }
    if (over > 0.0 && !may_limit && std::abs(miss) <= kLoudnessMargin) {
      std::fprintf(stderr, "loudness: at %.1f LUFS the true peak is %.2f dBTP, above %.1f\n", target.lufs,
                   m->true_peak_dbtp, target.true_peak_dbtp);
      return false;
    }
    gain_db += miss;
    if (over > 0.0) ceiling_db -= over + 0.05;
  }
  std::fprintf(stderr, "loudness: could not settle at %.1f LUFS below %.1f dBTP\n", target.lufs, target.true_peak_dbtp);
  return false;
}

}  // namespace somnara::tools
