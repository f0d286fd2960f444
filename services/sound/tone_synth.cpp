/*
 * Computes a sound of a given pitch and length in one go and hands it back as a vector.
 * speaker_frequency rounds the pitch as the timer would, and its 0 for no tone comes out of
 * square_wave as silence of full length. Nothing is kept between calls, so each wave starts at
 * phase zero.
 */
#include "services/sound/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace somnara {
namespace {

constexpr double kTimerClock = 1193180.0;

std::int16_t to_pcm(double v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)); }

}  // namespace

double speaker_frequency(int requested) {
  if (requested <= 0) return 0.0;
  // Whole division drops the remainder: 1000 Hz gives 1193, and so about 1000.15 Hz. A request
  // above 1193180 gives 0, which must not be divided by.
  const int divisor = 1193180 / requested;
  return divisor == 0 ? 0.0 : kTimerClock / divisor;
}

std::vector<std::int16_t> square_wave(double frequency, int rate, int channels, std::int64_t frames, double level) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0) * channels), 0);
  const double nyquist = rate / 2.0;
  if (frequency <= 0.0 || frequency >= nyquist) return pcm;
  // One period, sampled finely, then read with a phase accumulator: the
  // wave's period is rarely a whole number of frames, and summing the
  // harmonics once per table entry instead of once per frame keeps long
  // low tones cheap.
  constexpr int kTable = 4096;
  std::vector<double> period(kTable + 1, 0.0);
  const double gain = level * 4.0 / std::numbers::pi;
  // At 44100 frames a second a 5000 Hz tone keeps k = 1 and 3; the fifth harmonic, 25000 Hz, would
  // fold back below 22050.
  for (int k = 1; k * frequency < nyquist; k += 2) {
    for (int i = 0; i < kTable; ++i)
      period[static_cast<std::size_t>(i)] += gain * std::sin(2.0 * std::numbers::pi * k * i / kTable) / k;
  }
  // Repeats the first entry so that reading between i and i + 1 needs no wrap at i = 4095.
  period[kTable] = period[0];
  const double step = frequency / rate * kTable;
  double phase = 0.0;
  for (std::int64_t f = 0; f < frames; ++f) {
    const int i = static_cast<int>(phase);
    const double frac = phase - i;
    const double v =
        period[static_cast<std::size_t>(i)] * (1.0 - frac) + period[static_cast<std::size_t>(i) + 1] * frac;
    const std::int16_t s = to_pcm(v);
    for (int c = 0; c < channels; ++c) pcm[static_cast<std::size_t>(f * channels + c)] = s;
    phase += step;
    // The frequency is below Nyquist, so a step is under 2048 entries and one subtraction is
    // enough.
    if (phase >= kTable) phase -= kTable;
  }
  return pcm;
}

std::vector<std::int16_t> soft_beep(double frequency, int rate, int channels, std::int64_t frames, double level) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0) * channels), 0);
  const std::int64_t fade = std::max<std::int64_t>(1, rate / 200);  // 5 ms
  const auto fade_len = static_cast<double>(fade);
  for (std::int64_t f = 0; f < frames; ++f) {
    const auto t = static_cast<double>(f);
    // The first and last frames are zero; in a beep shorter than two fades the ramps meet below
    // full height.
    const double envelope = std::min({1.0, t / fade_len, static_cast<double>(frames - 1 - f) / fade_len});
    const std::int16_t s = to_pcm(level * envelope * std::sin(2.0 * std::numbers::pi * frequency * t / rate));
    for (int c = 0; c < channels; ++c) pcm[static_cast<std::size_t>(f * channels + c)] = s;
  }
  return pcm;
}

}  // namespace somnara
