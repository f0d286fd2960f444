// The SDL platform's sound, recorded by SDL's disk audio driver: the
// speaker's tones at the timer's frequency and free of aliasing, samples on
// their own channel beside the tones, looping, and the device's absence.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "services/platform/sdl/sdl_platform.h"
#include "support/media_files.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr Micros kLatency = 1024LL * 1000000 / kRate;  // the device buffer

// A stereo 16-bit WAV file holding a sine.
void write_wav(const fs::path& path, double frequency, double seconds, double level) {
  const auto frames = static_cast<std::uint32_t>(seconds * kRate);
  std::vector<std::int16_t> pcm;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const auto s = static_cast<std::int16_t>(level * 32767 * std::sin(2 * std::numbers::pi * frequency * i / kRate));
    pcm.push_back(s);
    pcm.push_back(s);
  }
  testing::write_file(path, testing::wav_bytes(pcm, 2, kRate));
}

// The amplitude of one frequency in a stretch of sound (Hann window, so that
// a sine of amplitude A reads about A).
double amplitude_at(const std::vector<float>& x, std::size_t begin, std::size_t n, double frequency) {
  const double w = 2 * std::numbers::pi * frequency / kRate;
  const double coeff = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
    const double s0 = x[begin + i] * hann + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return 4 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(n);
}

struct Stretch {
  std::size_t begin, end;  // frames
};

// Stretches of sound, with gaps shorter than 10 ms bridged.
std::vector<Stretch> sounding_stretches(const std::vector<float>& x) {
  std::vector<Stretch> runs;
  const std::size_t bridge = kRate / 100;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (std::fabs(x[i]) < 0.02f) continue;
    if (!runs.empty() && i - runs.back().end < bridge)
      runs.back().end = i + 1;
    else
      runs.push_back({i, i + 1});
  }
  return runs;
}

double zero_crossing_frequency(const std::vector<float>& x, const Stretch& r) {
  int crossings = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t i = r.begin + 1; i < r.end; ++i) {
    if ((x[i - 1] < 0) == (x[i] < 0)) continue;
    if (crossings == 0) first = i;
    last = i;
    ++crossings;
  }
  return (crossings - 1) / 2.0 * kRate / static_cast<double>(last - first);
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    dir_ = fs::temp_directory_path() / ("somnara_audio_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    use_driver("disk");
    setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
    SdlOptions o;
    o.fullscreen = false;
    platform = make_sdl_platform(o);
  }
  void TearDown() override {
    platform.reset();
    use_driver("dummy");
    fs::remove_all(dir_);
  }
  static void use_driver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

  void sleep_for(Micros us) { platform->clock().sleep_until(platform->clock().now() + us); }

  // Ends the platform, so that the device has written everything, and reads
  // the left channel back.
  std::vector<float> recording() {
    platform.reset();
    std::ifstream in(dir_ / "out.raw", std::ios::binary);
    std::vector<float> left;
    std::int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
      left.push_back(static_cast<float>(frame[0]) / 32768.0f);
    return left;
  }

  fs::path dir_;
  std::unique_ptr<Platform> platform;
};

TEST_F(SdlAudioTest, TonesSoundAtTheTimersFrequencyForTheirLengthWithoutAliases) {
  ASSERT_TRUE(platform->audio().open());
  platform->audio().start_tone(8000, platform->clock().now() + 300000);
  sleep_for(450000);
  platform->audio().start_tone(500, platform->clock().now() + 300000);
  sleep_for(450000);
  const std::vector<float> x = recording();

  const std::vector<Stretch> runs = sounding_stretches(x);
  ASSERT_EQ(runs.size(), 2u);
  for (const Stretch& r : runs) EXPECT_NEAR(static_cast<double>(r.end - r.begin), 0.3 * kRate, 50);
  EXPECT_NEAR(zero_crossing_frequency(x, runs[0]), 1193180.0 / 149, 10);  // 8007.9 Hz
  EXPECT_NEAR(zero_crossing_frequency(x, runs[1]), 1193180.0 / 2386, 1);  // 500.08 Hz

  // A square wave sampled naively at 44.1 kHz folds its harmonics of
  // 8008 Hz back to 4060 Hz and 112 Hz, among others.
  const std::size_t middle = runs[0].begin + 4000, n = 4096;
  const double tone = amplitude_at(x, middle, n, 1193180.0 / 149);
  EXPECT_GT(tone, 0.2);
  for (double f = 50; f < 7000; f += 10) EXPECT_LT(amplitude_at(x, middle, n, f), tone * 0.01) << f << " Hz";

  // The 500 Hz tone is a square: its third harmonic has a third of its
  // amplitude.
  const std::size_t low = runs[1].begin + 4000;
  const double fundamental = amplitude_at(x, low, n, 1193180.0 / 2386);
  EXPECT_NEAR(amplitude_at(x, low, n, 3 * 1193180.0 / 2386) / fundamental, 1.0 / 3, 0.05);
}

TEST_F(SdlAudioTest, ASampleLoopsUnderAToneUntilTheDefaultSoundEndsIt) {
  const fs::path wav = dir_ / "loop.wav";
  write_wav(wav, 440, 0.25, 0.3);
  EXPECT_EQ(platform->audio().start_sample((dir_ / "missing.wav").string(), false), std::nullopt);

  Micros called = platform->clock().now();
  const std::optional<Micros> end = platform->audio().start_sample(wav.string(), true);
  ASSERT_TRUE(end.has_value());
  EXPECT_NEAR(static_cast<double>(*end - called), 250000.0 + kLatency, 2000);
  sleep_for(300000);
  platform->audio().start_tone(8000, platform->clock().now() + 300000);
  sleep_for(600000);
  called = platform->clock().now();
  EXPECT_NEAR(static_cast<double>(platform->audio().start_default_sound() - called), 200000.0 + kLatency, 2000);
  sleep_for(400000);
  const std::vector<float> x = recording();

  // What sounds in each 20 ms, every 10 ms.
  const std::size_t window = kRate / 50, hop = kRate / 100;
  struct Slice {
    bool sample, tone, beep;
  };
  std::vector<Slice> slices;
  for (std::size_t at = 0; at + window <= x.size(); at += hop)
    slices.push_back({amplitude_at(x, at, window, 440) > 0.1, amplitude_at(x, at, window, 1193180.0 / 149) > 0.1,
                      amplitude_at(x, at, window, 800) > 0.05});
  auto first = [&](bool Slice::*what) {
    for (std::size_t i = 0; i < slices.size(); ++i)
      if (slices[i].*what) return static_cast<int>(i);
    return -1;
  };
  auto count = [&](bool Slice::*what) {
    int n = 0;
    for (const Slice& s : slices) n += s.*what;
    return n;
  };
  const int sample = first(&Slice::sample), tone = first(&Slice::tone), beep = first(&Slice::beep);
  ASSERT_GE(sample, 0);
  ASSERT_GT(tone, sample);
  ASSERT_GT(beep, tone);
  // The tone came in 300 ms into the sample; a busy machine lets the disk
  // driver fall behind the clock, which only brings it earlier in the file.
  EXPECT_GE(tone - sample, 15);
  EXPECT_LE(tone - sample, 33);
  EXPECT_NEAR(count(&Slice::tone), 31, 3);  // and lasted 300 ms
  EXPECT_NEAR(count(&Slice::beep), 21, 3);  // the beep 200 ms
  // The 250 ms sample went round and round, under the tone too, until the
  // beep took its channel.
  for (int i = sample; i < beep - 1; ++i) EXPECT_TRUE(slices[static_cast<std::size_t>(i)].sample) << i * 10 << " ms";
  for (std::size_t i = static_cast<std::size_t>(beep) + 2; i < slices.size(); ++i) EXPECT_FALSE(slices[i].sample);
}

TEST_F(SdlAudioTest, WithoutADeviceNothingSoundsAndTheNextOpenTriesAgain) {
  platform.reset();
  use_driver("no-such-driver");
  SdlOptions o;
  o.fullscreen = false;
  platform = make_sdl_platform(o);
  const fs::path wav = dir_ / "a.wav";
  write_wav(wav, 440, 0.1, 0.3);
  EXPECT_FALSE(platform->audio().open());
  EXPECT_EQ(platform->audio().start_sample(wav.string(), false), std::nullopt);
  platform->audio().start_tone(500, platform->clock().now() + 10000);
  const Micros called = platform->clock().now();
  EXPECT_NEAR(static_cast<double>(platform->audio().start_default_sound() - called), 200000.0, 2000);
  use_driver("disk");
  EXPECT_TRUE(platform->audio().open());
  EXPECT_TRUE(platform->audio().start_sample(wav.string(), false).has_value());
}

}  // namespace
}  // namespace somnara
