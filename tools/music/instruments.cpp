#include "music/instruments.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace somnara::tools {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Raised-cosine ramp from 0 to 1 over `span` seconds.
double ramp(double t, double span) {
  if (t <= 0.0) return 0.0;
  if (t >= span) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / span);
}

// Attack, hold until `length`, then release to exactly zero.
double swell(double t, double length, double attack, double release) {
  return ramp(t, attack) * (1.0 - ramp(t - length, release));
}

void pan_gains(double pan, double& left, double& right) {
  const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
  left = std::cos(angle);
  right = std::sin(angle);
}

std::size_t frame_of(const LoopBuffer& out, double seconds) {
  // Notes may start before the loop start: shift by whole loops.
  double t = std::fmod(seconds, out.seconds());
  if (t < 0.0) t += out.seconds();
  return static_cast<std::size_t>(std::lround(t * out.rate()));
}

// Where a held note lands in the loop and how it is spread over the two
// sides: the setup every sustained instrument shares.
struct Placement {
  std::size_t first;   // frame of the onset
  std::size_t frames;  // until the release has ended
  double left_gain;
  double right_gain;
};

Placement place(const LoopBuffer& out, const Note& note, double release) {
  Placement p{frame_of(out, note.start), static_cast<std::size_t>((note.length + release) * out.rate()), 0.0, 0.0};
  pan_gains(note.pan, p.left_gain, p.right_gain);
  return p;
}

// A sine oscillator that turns by a fixed angle per frame: far cheaper
// than calling sin() for every frame of every partial.
class Oscillator {
 public:
  Oscillator(double hz, int rate, double phase)
      : c_(std::cos(kTwoPi * hz / rate)),
        s_(std::sin(kTwoPi * hz / rate)),
        re_(std::cos(phase)),
        im_(std::sin(phase)) {}
  double next() {
    const double value = im_;
    const double re = re_ * c_ - im_ * s_;
    im_ = re_ * s_ + im_ * c_;
    re_ = re;
    return value;
  }

 private:
  double c_, s_, re_, im_;
};

}  // namespace

double midi_to_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void play_pad(LoopBuffer& out, const Note& note, double attack, double release) {
  const double hz = midi_to_hz(note.midi);
  const std::size_t first = frame_of(out, note.start);
  const auto frames = static_cast<std::size_t>((note.length + release) * out.rate());
  // Two voices, a few cents apart, one leaning to each side.
  const double detune[2] = {std::pow(2.0, -4.0 / 1200.0), std::pow(2.0, 4.0 / 1200.0)};
  double gl[2], gr[2];
  pan_gains(note.pan - 0.35, gl[0], gr[0]);
  pan_gains(note.pan + 0.35, gl[1], gr[1]);
  constexpr int kHarmonics = 6;
  std::vector<Oscillator> osc[2];
  std::vector<double> tilt;  // the softer the higher
  for (int k = 1; k <= kHarmonics && hz * k < out.rate() * 0.45; ++k) {
    tilt.push_back(1.0 / std::pow(k, 1.2));
    for (int v = 0; v < 2; ++v) osc[v].emplace_back(hz * detune[v] * k, out.rate(), 0.7 * k + v);
  }
  Oscillator lfo(0.23, out.rate(), note.midi);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / out.rate();
    const double env = swell(t, note.length, attack, release);
    const double brightness = 0.30 + 0.45 * env;
    const double shimmer = 1.0 + 0.06 * lfo.next();
    double left = 0.0, right = 0.0;
    for (int v = 0; v < 2; ++v) {
      double voice = 0.0, weight = 1.0;
      for (std::size_t k = 0; k < tilt.size(); ++k) {
        voice += weight * tilt[k] * osc[v][k].next();
        weight *= brightness;
      }
      left += voice * gl[v];
      right += voice * gr[v];
    }
    const double a = note.level * env * shimmer * 0.5;
    out.add(first + i, a * left, a * right);
  }
}

void play_bell(LoopBuffer& out, const Note& note, double decay, int echoes, double delay, double feedback) {
  const double hz = midi_to_hz(note.midi);
  // Partials of a soft tine: the upper ones ring shorter.
  const double ratio[] = {1.0, 2.0, 3.0, 4.01};
  const double weight[] = {1.0, 0.28, 0.10, 0.04};
  const double span = decay * 6.0;  // by then the tone is 55 dB down
  const auto frames = static_cast<std::size_t>(span * out.rate());
  double level = note.level;
  double pan = note.pan;
  for (int e = 0; e <= echoes; ++e) {
    double gl, gr;
    pan_gains(pan, gl, gr);
    const std::size_t first = frame_of(out, note.start + e * delay);
    std::vector<Oscillator> osc;
    std::vector<double> amp, fall;
    for (int k = 0; k < 4 && hz * ratio[k] < out.rate() * 0.45; ++k) {
      osc.emplace_back(hz * ratio[k], out.rate(), 0.0);
      amp.push_back(weight[k]);
      fall.push_back(std::exp(-(1.0 + k) / (decay * out.rate())));
    }
    for (std::size_t i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / out.rate();
      // Soft 8 ms onset, and a fade over the last fifth so the tail ends at 0.
      const double env = ramp(t, 0.008) * (1.0 - ramp(t - span * 0.8, span * 0.2));
      double s = 0.0;
      for (std::size_t k = 0; k < osc.size(); ++k) {
        s += amp[k] * osc[k].next();
        amp[k] *= fall[k];
      }
      const double a = level * env * s;
      out.add(first + i, a * gl, a * gr);
    }
    level *= feedback;
    pan = -pan * 0.9;
  }
}

void play_flute(LoopBuffer& out, const Note& note, double attack, double release) {
  const double hz = midi_to_hz(note.midi);
  const Placement at = place(out, note, release);
  // The vibrato bends the phase, so the partials are summed from one phase
  // that advances by the bent frequency each frame.
  double phase = 0.0;
  Oscillator vibrato(4.8, out.rate(), 0.0);
  for (std::size_t i = 0; i < at.frames; ++i) {
    const double t = static_cast<double>(i) / out.rate();
    const double depth = 0.004 * ramp(t - 0.35, 0.6);  // about 7 cents
    phase += kTwoPi * hz * (1.0 + depth * vibrato.next()) / out.rate();
    const double s = std::sin(phase) + 0.12 * std::sin(2.0 * phase) + 0.04 * std::sin(3.0 * phase);
    const double a = note.level * swell(t, note.length, attack, release) * s;
    out.add(at.first + i, a * at.left_gain, a * at.right_gain);
  }
}

void play_bass(LoopBuffer& out, const Note& note, double attack, double release) {
  const double hz = midi_to_hz(note.midi);
  const Placement at = place(out, note, release);
  Oscillator root(hz, out.rate(), 0.0), octave(2.0 * hz, out.rate(), 0.5);
  for (std::size_t i = 0; i < at.frames; ++i) {
    const double t = static_cast<double>(i) / out.rate();
    const double env = swell(t, note.length, attack, release);
    const double s = root.next() + 0.25 * octave.next();
    const double a = note.level * env * s;
    out.add(at.first + i, a * at.left_gain, a * at.right_gain);
  }
}

}  // namespace somnara::tools
