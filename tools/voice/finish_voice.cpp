// finish_voice [--chime] <in.wav> <out.wav>: turns the raw speech of the
// synthesiser into one of the program's spoken samples. The raw voice is
// dry and edgy; the samples are meant to sound calm, so the voice is
// softened a little, given a small room, framed by short silences, brought
// to the loudness every sample shares and written as 22.05 kHz 16-bit mono
// PCM. With --chime a short studio chime comes first (the television
// announcement).
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

#include "common/loudness.h"
#include "common/wav_writer.h"

using namespace somnara::tools;

namespace {

constexpr int kRate = 22050;

// The file as mono floats at kRate; empty on failure.
std::vector<double> load_mono(const char* path) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path, &spec, &buffer, &length) == nullptr) {
    std::fprintf(stderr, "finish_voice: %s: %s\n", path, SDL_GetError());
    return {};
  }
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, kRate);
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    std::fprintf(stderr, "finish_voice: %s: %s\n", path, SDL_GetError());
    return {};
  }
  const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  std::vector<double> out(static_cast<std::size_t>(bytes) / sizeof(float));
  for (std::size_t i = 0; i < out.size(); ++i) {
    float f;
    std::memcpy(&f, work.data() + i * sizeof(float), sizeof f);
    out[i] = f;
  }
  return out;
}

// Cuts the silence the synthesiser leaves around the words.
std::vector<double> trim(const std::vector<double>& in) {
  const double threshold = 0.01;
  auto loud = [&](double v) { return std::abs(v) > threshold; };
  const auto first = std::find_if(in.begin(), in.end(), loud);
  const auto last = std::find_if(in.rbegin(), in.rend(), loud).base();
  if (first >= last) return {};
  return {first, last};
}

// Two-pole low-pass (about 5 kHz) that takes the hiss off the consonants.
void soften(std::vector<double>& s) {
  const double a = std::exp(-2.0 * std::numbers::pi * 5000.0 / kRate);
  double y1 = 0.0, y2 = 0.0;
  for (double& v : s) {
    y1 = (1.0 - a) * v + a * y1;
    y2 = (1.0 - a) * y1 + a * y2;
    v = 0.35 * v + 0.65 * y2;
  }
}

// A small, soft room: four parallel feedback combs into two all-passes.
void add_room(std::vector<double>& s, double mix) {
  const std::array<double, 4> comb_ms = {29.7, 37.1, 41.1, 43.7};
  const std::array<double, 2> allpass_ms = {5.0, 1.7};
  std::vector<double> wet(s.size(), 0.0);
  for (double ms : comb_ms) {
    const auto d = static_cast<std::size_t>(ms * kRate / 1000.0);
    std::vector<double> line(s.size(), 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
      line[i] = s[i] + (i >= d ? 0.72 * line[i - d] : 0.0);
      wet[i] += line[i] * 0.25;
    }
  }
  for (double ms : allpass_ms) {
    const auto d = static_cast<std::size_t>(ms * kRate / 1000.0);
    std::vector<double> out(wet.size(), 0.0);
    for (std::size_t i = 0; i < wet.size(); ++i) {
      const double x_d = i >= d ? wet[i - d] : 0.0;
      const double y_d = i >= d ? out[i - d] : 0.0;
      out[i] = -0.7 * wet[i] + x_d + 0.7 * y_d;
    }
    wet.swap(out);
  }
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = (1.0 - mix) * s[i] + mix * wet[i];
}

// Three bright falling notes (E, C, G), a studio chime of the time.
std::vector<double> chime() {
  const double notes[] = {1318.5, 1046.5, 784.0};
  const double step = 0.28;
  std::vector<double> out(static_cast<std::size_t>((step * 3 + 0.5) * kRate), 0.0);
  for (int n = 0; n < 3; ++n) {
    const auto first = static_cast<std::size_t>(n * step * kRate);
    for (std::size_t i = 0; first + i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double onset = std::min(1.0, t / 0.004);
      const double env = onset * std::exp(-t / 0.35);
      const double w = 2.0 * std::numbers::pi * notes[n] * t;
      out[first + i] += 0.3 * env * (std::sin(w) + 0.2 * std::sin(2.0 * w));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  const bool with_chime = argc > 1 && std::strcmp(argv[1], "--chime") == 0;
  if (with_chime) ++arg;
  if (argc - arg != 2) {
    std::fprintf(stderr, "usage: finish_voice [--chime] <in.wav> <out.wav>\n");
    return 2;
  }
  std::vector<double> speech = trim(load_mono(argv[arg]));
  if (speech.empty()) {
    std::fprintf(stderr, "finish_voice: %s holds no speech\n", argv[arg]);
    return 1;
  }
  std::vector<double> s(static_cast<std::size_t>(0.12 * kRate), 0.0);
  if (with_chime) {
    const std::vector<double> c = chime();
    s.insert(s.end(), c.begin(), c.end());
  }
  s.insert(s.end(), speech.begin(), speech.end());
  s.resize(s.size() + static_cast<std::size_t>(0.45 * kRate), 0.0);  // room for the room
  soften(s);
  add_room(s, 0.18);

  // The last 60 ms fade to silence so the sample ends without a step.
  const auto fade = static_cast<std::size_t>(0.06 * kRate);
  for (std::size_t i = 0; i < fade && i < s.size(); ++i)
    s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
  if (!normalise_loudness(s, 1, kRate, LoudnessTarget{})) return 1;
  PcmSound out;
  out.rate = kRate;
  out.channels = 1;
  out.samples.reserve(s.size());
  for (double v : s) out.samples.push_back(to_pcm16(v));
  return write_wav(argv[arg + 1], out) ? 0 : 1;
}
