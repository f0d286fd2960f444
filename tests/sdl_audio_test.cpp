// The SDL platform's sound, recorded by SDL's disk audio driver: the
// speaker's tones at the timer's frequency, free of aliasing and at their
// loudness, samples beside the tones, looping, fading into each other
// without a click, kept once loaded, and the device's absence.
#include <ebur128.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_platform.h"
#include "support/media_files.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr Micros kLatency = 1024LL * 1000000 / kRate;  // the device buffer

// A stereo 16-bit WAV file holding a sine, raised by `offset`.
void write_wav(const fs::path& path, double frequency, double seconds, double level, double offset = 0.0) {
  const auto frames = static_cast<std::uint32_t>(seconds * kRate);
  std::vector<std::int16_t> pcm;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const auto s =
        static_cast<std::int16_t>(32767 * (offset + level * std::sin(2 * std::numbers::pi * frequency * i / kRate)));
    pcm.push_back(s);
    pcm.push_back(s);
  }
  testing::write_file(path, testing::wav_bytes(pcm, 2, kRate));
}

// A WAV file of a 440 Hz sine at amplitude 0.5 in any stored format:
// integer PCM of 8 to 32 bits (tag 1) or 32-bit floats (tag 3).
void write_sine_wav(const fs::path& path, int tag, int bits, int channels, int rate, double seconds) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const int bytes = bits / 8;
  std::string data;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double v = 0.5 * std::sin(2 * std::numbers::pi * 440 * i / rate);
    for (int c = 0; c < channels; ++c) {
      std::uint32_t word = 0;
      if (tag == 3) {
        const float f = static_cast<float>(v);
        std::memcpy(&word, &f, 4);
      } else if (bits == 8) {
        word = static_cast<std::uint32_t>(std::lround(128 + 127 * v));
      } else {
        word = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * ((1u << (bits - 1)) - 1))));
      }
      for (int b = 0; b < bytes; ++b) data += static_cast<char>(word >> (8 * b));
    }
  }
  auto le = [](std::uint32_t v, int n) {
    std::string out;
    for (int b = 0; b < n; ++b) out += static_cast<char>(v >> (8 * b));
    return out;
  };
  const int block = channels * bytes;
  const std::string fmt = le(static_cast<std::uint32_t>(tag), 2) + le(static_cast<std::uint32_t>(channels), 2) +
                          le(static_cast<std::uint32_t>(rate), 4) + le(static_cast<std::uint32_t>(rate * block), 4) +
                          le(static_cast<std::uint32_t>(block), 2) + le(static_cast<std::uint32_t>(bits), 2);
  testing::write_file(path, "RIFF" + le(static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4) +
                                "WAVEfmt " + le(static_cast<std::uint32_t>(fmt.size()), 4) + fmt + "data" +
                                le(static_cast<std::uint32_t>(data.size()), 4) + data);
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

std::vector<float> left_channel(const std::vector<std::int16_t>& stereo) {
  std::vector<float> left;
  for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(static_cast<float>(stereo[i]) / 32768.0f);
  return left;
}

struct Stretch {
  std::size_t begin, end;  // frames
};

// Stretches of sound, with gaps shorter than 10 ms bridged; the threshold
// lies far below the quiet tones and far above the output's rounding.
std::vector<Stretch> sounding_stretches(const std::vector<float>& x) {
  std::vector<Stretch> runs;
  const std::size_t bridge = kRate / 100;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (std::fabs(x[i]) < 0.005f) continue;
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
  std::vector<float> recording() { return left_channel(stereo_recording()); }
  std::vector<std::int16_t> stereo_recording() {
    platform.reset();
    std::ifstream in(dir_ / "out.raw", std::ios::binary);
    std::vector<std::int16_t> pcm;
    std::int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) pcm.insert(pcm.end(), frame, frame + 2);
    return pcm;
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
  EXPECT_GT(tone, 0.025);
  for (double f = 50; f < 7000; f += 10) EXPECT_LT(amplitude_at(x, middle, n, f), tone * 0.01) << f << " Hz";

  // The 500 Hz tone is a square: its third harmonic has a third of its
  // amplitude.
  const std::size_t low = runs[1].begin + 4000;
  const double fundamental = amplitude_at(x, low, n, 1193180.0 / 2386);
  EXPECT_NEAR(amplitude_at(x, low, n, 3 * 1193180.0 / 2386) / fundamental, 1.0 / 3, 0.05);
}

// The loudness (EBU R128, in LUFS) of stereo frames [begin, end), taken
// over that stretch as one window: the beep is shorter than the 400 ms
// blocks of integrated loudness.
double lufs(const std::vector<std::int16_t>& stereo, std::size_t begin, std::size_t end) {
  const auto window_ms = static_cast<unsigned long>((end - begin) * 1000 / kRate);
  ebur128_state* meter = ebur128_init(2, kRate, EBUR128_MODE_M);
  ebur128_set_max_window(meter, window_ms);
  ebur128_add_frames_short(meter, stereo.data() + 2 * begin, end - begin);
  double loudness = 0;
  ebur128_loudness_window(meter, window_ms, &loudness);
  ebur128_destroy(&meter);
  return loudness;
}

TEST_F(SdlAudioTest, TonesAndTheBeepSoundAboutSixLuBelowTheSamples) {
  // The samples are made to -20 LUFS; the signals sit near -26.
  const int frequencies[] = {8000, 5000, 3000, 2000};
  for (int f : frequencies) {
    platform->audio().start_tone(f, platform->clock().now() + 600000);
    sleep_for(800000);
  }
  platform->audio().start_default_sound();
  sleep_for(500000);
  const std::vector<std::int16_t> pcm = stereo_recording();
  const std::vector<Stretch> runs = sounding_stretches(left_channel(pcm));
  ASSERT_EQ(runs.size(), std::size(frequencies) + 1);
  for (std::size_t i = 0; i < std::size(frequencies); ++i)
    EXPECT_NEAR(lufs(pcm, runs[i].begin, runs[i].end), -26.0, 1.0) << frequencies[i] << " Hz";
  EXPECT_NEAR(lufs(pcm, runs.back().begin, runs.back().end), -26.0, 1.0) << "the beep";
}

// Sound that sits well away from zero: cut off or begun at full level, it
// jumps by at least 0.3 of full scale from one frame to the next.
TEST_F(SdlAudioTest, ASampleFadesOutAsTheNextFadesInWithoutAStepInTheWaveform) {
  const fs::path a = dir_ / "a.wav", b = dir_ / "b.wav";
  write_wav(a, 440, 0.5, 0.1, 0.4);
  write_wav(b, 660, 2.0, 0.1, -0.4);
  // Within a cross-fade, a frame moves on from the one before by no more
  // than both sounds together do at their steepest (2 pi f A / rate: 0.0063
  // for a, 0.0094 for b) plus the fades' own slopes (0.5 over 3 and over
  // 15 ms: 0.0038 and 0.0008), 0.02 in all.
  constexpr float kLargestStep = 0.03f;

  ASSERT_TRUE(platform->audio().start_sample(a.string(), true).has_value());
  sleep_for(300000);
  ASSERT_TRUE(platform->audio().start_sample(b.string(), false).has_value());  // a replaced
  sleep_for(300000);
  platform->audio().start_default_sound();  // b replaced
  sleep_for(300000);
  ASSERT_TRUE(platform->audio().start_sample(a.string(), true).has_value());
  sleep_for(300000);
  const std::vector<float> x = recording();  // a stopped as the device closes

  // Each of a, b, a again was heard: far from zero, the recording was high,
  // low, high.
  std::string heard;
  for (float v : x) {
    const char level = v > 0.25f ? 'H' : v < -0.25f ? 'L' : 0;
    if (level != 0 && (heard.empty() || heard.back() != level)) heard += level;
  }
  EXPECT_EQ(heard, "HLH");
  for (std::size_t i = 1; i < x.size(); ++i)
    ASSERT_LE(std::fabs(x[i] - x[i - 1]), kLargestStep) << "at " << static_cast<double>(i) / kRate << " s";
}

TEST_F(SdlAudioTest, APreloadedSampleStartsWithoutReadingItsFileAgain) {
  const fs::path wav = dir_ / "kept.wav", spare = dir_ / "spare.wav";
  write_wav(wav, 440, 0.2, 0.3);
  write_wav(spare, 440, 0.2, 0.3);
  platform->audio().preload({wav.string(), (dir_ / "missing.wav").string()});
  fs::remove(wav);
  const Micros called = platform->clock().now();
  const std::optional<Micros> end = platform->audio().start_sample(wav.string(), false);
  ASSERT_TRUE(end.has_value());
  EXPECT_NEAR(static_cast<double>(*end - called), 200000.0 + kLatency, 2000);
  // One that was not loaded ahead is still read when it is started.
  EXPECT_TRUE(platform->audio().start_sample(spare.string(), false).has_value());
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
    slices.push_back({amplitude_at(x, at, window, 440) > 0.1, amplitude_at(x, at, window, 1193180.0 / 149) > 0.02,
                      amplitude_at(x, at, window, 800) > 0.03});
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

// Whatever a sample's stored format, it sounds at its pitch and level; a
// short one is kept in memory in that format, a long one is read from its
// file as it plays.
TEST_F(SdlAudioTest, EveryStoredFormatSoundsAtItsPitchAndLevelKeptOrReadAsItPlays) {
  const struct {
    const char* what;
    int tag, bits, channels, rate;
    double seconds;
    bool kept;
  } cases[] = {
      {"8-bit mono 11 kHz", 1, 8, 1, 11025, 1.0, true},
      {"16-bit mono 22 kHz", 1, 16, 1, 22050, 1.0, true},
      {"24-bit stereo 48 kHz", 1, 24, 2, 48000, 1.0, true},
      {"float stereo 44.1 kHz", 3, 32, 2, 44100, 1.0, true},
      {"16-bit stereo 44.1 kHz, 30 s", 1, 16, 2, 44100, 30.0, false},
      {"24-bit mono 96 kHz, 10 s", 1, 24, 1, 96000, 10.0, false},
      {"32-bit stereo 48 kHz, 10 s", 1, 32, 2, 48000, 10.0, false},
  };
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    paths.push_back((dir_ / (std::to_string(i) + ".wav")).string());
    write_sine_wav(paths.back(), c.tag, c.bits, c.channels, c.rate, c.seconds);
  }
  auto& audio = dynamic_cast<SdlAudio&>(platform->audio());
  audio.preload(paths);
  std::size_t kept = 0, kept_bytes = 0;
  for (const auto& c : cases) {
    kept += c.kept;
    // As stored, 24-bit samples widened to 32 bits.
    if (c.kept)
      kept_bytes += static_cast<std::size_t>(c.seconds * c.rate) * c.channels * (c.bits == 24 ? 4 : c.bits / 8);
  }
  EXPECT_EQ(audio.kept_count(), kept);
  EXPECT_EQ(audio.kept_bytes(), kept_bytes);

  for (const std::string& path : paths) {
    ASSERT_TRUE(audio.start_sample(path, false).has_value()) << path;
    sleep_for(400000);
  }
  platform->audio().start_default_sound();
  sleep_for(300000);
  const std::vector<float> x = recording();
  const std::vector<Stretch> runs = sounding_stretches(x);
  // One stretch of sound: each sample fades into the next.
  ASSERT_FALSE(runs.empty());
  const std::size_t step = static_cast<std::size_t>(0.4 * kRate);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The middle of the sample's 400 ms.
    const std::size_t at = runs.front().begin + i * step + step / 4;
    ASSERT_LT(at + 8192, x.size());
    EXPECT_NEAR(amplitude_at(x, at, 8192, 440), 0.5, 0.03) << cases[i].what;
    EXPECT_LT(amplitude_at(x, at, 8192, 660), 0.01) << cases[i].what;
  }
}

// A sample asked for is heard within the frame it was asked for in, after
// the device's own buffer: kept or read from its file.
TEST_F(SdlAudioTest, ASampleIsHeardWithinAFrameOfItsStart) {
  const fs::path voice = dir_ / "voice.wav", music = dir_ / "music.wav";
  write_sine_wav(voice, 1, 16, 1, 22050, 0.5);
  write_sine_wav(music, 1, 16, 2, 44100, 30.0);
  platform->audio().preload({voice.string(), music.string()});
  ASSERT_TRUE(platform->audio().open());
  const Micros opened = platform->clock().now();
  sleep_for(300000);
  const Micros first = platform->clock().now() - opened;
  ASSERT_TRUE(platform->audio().start_sample(voice.string(), false).has_value());
  sleep_for(700000);
  const Micros second = platform->clock().now() - opened;
  ASSERT_TRUE(platform->audio().start_sample(music.string(), false).has_value());
  sleep_for(300000);
  const std::vector<float> x = recording();
  const std::vector<Stretch> runs = sounding_stretches(x);
  ASSERT_EQ(runs.size(), 2u);
  // A busy machine lets the disk driver fall behind the clock, which only
  // brings a sound earlier in the file.
  constexpr Micros kFrame = 16667;
  for (const auto& [run, asked] : {std::pair{runs[0], first}, std::pair{runs[1], second}}) {
    const Micros heard = static_cast<Micros>(run.begin) * 1000000 / kRate;
    EXPECT_LE(heard, asked + kFrame + kLatency) << "asked at " << asked;
  }
}

// A question that may end the program is asked in quiet: a hold lowers a
// sample without a click and stops a tone, and the release lets each go on
// from where it was, so that each is heard for its whole length.
TEST_F(SdlAudioTest, AHoldQuietsSamplesAndTonesAndTheReleaseGoesOnWhereTheyWere) {
  const fs::path voice = dir_ / "voice.wav";
  write_wav(voice, 440, 0.6, 0.5);
  Audio& audio = platform->audio();
  ASSERT_TRUE(audio.open());
  ASSERT_TRUE(audio.start_sample(voice.string(), false).has_value());
  sleep_for(200000);
  audio.hold();
  sleep_for(500000);
  audio.release();
  sleep_for(900000);
  audio.start_tone(500, platform->clock().now() + 400000);
  sleep_for(100000);
  audio.hold();
  sleep_for(500000);
  audio.release();
  sleep_for(600000);
  const std::vector<float> x = recording();

  const std::vector<Stretch> runs = sounding_stretches(x);
  ASSERT_EQ(runs.size(), 4u);
  const auto seconds = [](std::size_t frames) { return static_cast<double>(frames) / kRate; };
  // The sample before and after its hold, then the tone before and after.
  EXPECT_NEAR(seconds(runs[0].end - runs[0].begin + runs[1].end - runs[1].begin), 0.6, 0.03);
  // (The quiet follows the clock only to a device buffer or two: the disk
  // driver falls behind on a busy machine.)
  EXPECT_NEAR(seconds(runs[1].begin - runs[0].end), 0.5, 0.1);
  EXPECT_NEAR(seconds(runs[2].end - runs[2].begin + runs[3].end - runs[3].begin), 0.4, 0.03);
  EXPECT_NEAR(seconds(runs[3].begin - runs[2].end), 0.5, 0.1);

  // The sample falls and rises without a step: no frame changes by more
  // than its sine's own steepest step (0.5 x 2 pi x 440 / 44100).
  const double steepest = 0.5 * 2 * std::numbers::pi * 440 / kRate;
  for (const std::size_t edge : {runs[0].end, runs[1].begin}) {
    for (std::size_t i = edge - 2000; i < edge + 2000; ++i)
      ASSERT_LE(std::fabs(x[i + 1] - x[i]), steepest * 1.05) << "frame " << i;
  }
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
