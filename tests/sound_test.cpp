// Samples in their three modes and speaker tones, on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "main/screen_elements.h"
#include "services/platform/audio.h"
#include "services/runtime.h"
#include "services/somnara_services.h"
#include "services/sound/sample_set.h"
#include "support/headless_fixture.h"
#include "support/media_files.h"
#include "support/temp_dir.h"

namespace somnara {
namespace {

// Checks what the sample and tone calls hand to the platform's audio and how far they move the
// virtual clock. Each test makes its calls and then reads the headless platform's record of
// samples, tones and default sounds along with now(). That clock moves by waiting and not by real
// time, so most times are compared exactly, in microseconds. The fixture puts its sample files in
// a temporary folder and makes it the working directory, where the game's backslash paths are
// looked up. The last test swaps in the null audio.
constexpr Micros kTick = 54925;  // one tick of the 18.2 Hz system clock, rounded down

class SoundTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    services().working_dir = dir.path();
    // The number is the length in milliseconds: 1500 for WILLKOM.WAV shows up as 1500000 on the
    // clock.
    dir.write_wav("SAM/SOUND2.WAV", 3000);
    dir.write_wav("SAM/WILLKOM.WAV", 1500);
    dir.write_wav("SAM/muede.WAV", 800);
  }
  testing::TempDir dir;
};

TEST_F(SoundTest, PlayToEndWaitsForTheSample) {
  EXPECT_EQ(G_PLAYSOUND("SAM\\WILLKOM.WAV", 0), 1);
  EXPECT_EQ(platform.now(), 1500000);
  ASSERT_EQ(platform.samples().size(), 1u);
  EXPECT_FALSE(platform.samples()[0].loop);
}

// Mode 9 loops and returns at once, mode 0 waits for the end. The loop has to stop at t, the
// moment the second sample starts, not when that one is over. The lower-case path still finds
// WILLKOM.WAV.
TEST_F(SoundTest, LoopingSampleStopsWhenThePlayToEndOneStarts) {
  G_PLAYSOUND("SAM\\SOUND2.WAV", 9);
  EXPECT_EQ(platform.now(), 0);
  G_PAUSE(10);
  const Micros t = platform.now();
  G_PLAYSOUND("SAM\\willkom.wav", 0);
  ASSERT_EQ(platform.samples().size(), 2u);
  EXPECT_TRUE(platform.samples()[0].loop);
  EXPECT_EQ(platform.samples()[0].stopped, t);
  EXPECT_EQ(platform.now(), t + 1500000);
}

TEST_F(SoundTest, BackgroundSampleIsCutByTheNextStart) {
  G_PLAYSOUND("SAM\\muede.WAV", 1);
  G_PAUSE(2);
  G_PLAYSOUND("SAM\\SOUND2.WAV", 1);
  ASSERT_EQ(platform.samples().size(), 2u);
  // The pause of 2 takes 110000 microseconds, well inside the 800 ms of the first sample, so it is
  // still playing when the second start cuts it.
  EXPECT_EQ(platform.samples()[0].stopped, 110000);
  EXPECT_EQ(platform.samples()[1].start, 110000);
  EXPECT_LT(platform.now(), 200000);
}

// A missing file costs no time and leaves no record, even in mode 0. The loop is then stopped at 0
// because the next call follows with no time passed.
TEST_F(SoundTest, VoicePlayPassesOverAMissingFile) {
  P_VOICEPLAY("SAM\\fehlt.WAV", 0);
  EXPECT_TRUE(platform.samples().empty());
  EXPECT_EQ(platform.now(), 0);
  P_VOICEPLAY("SAM\\SOUND2.WAV", 9);
  P_VOICEPLAY("sam\\muede.wav", 0);
  ASSERT_EQ(platform.samples().size(), 2u);
  EXPECT_EQ(platform.samples()[0].stopped, 0);
  EXPECT_EQ(platform.now(), 800000);
}

// The failed call returns 0 without waiting, and the failure is not remembered: once the device is
// there, the same file plays.
TEST_F(SoundTest, WithoutAudioDeviceNothingPlaysAndTheNextCallTriesAgain) {
  platform.set_audio_available(false);
  EXPECT_EQ(G_PLAYSOUND("SAM\\WILLKOM.WAV", 0), 0);
  EXPECT_EQ(platform.now(), 0);
  platform.set_audio_available(true);
  EXPECT_EQ(G_PLAYSOUND("SAM\\WILLKOM.WAV", 1), 1);
  EXPECT_EQ(platform.samples().size(), 1u);
}

TEST_F(SoundTest, UnplayableFileGivesTheDefaultSound) {
  dir.write("SAM/broken.WAV", "not a wave");
  EXPECT_EQ(G_PLAYSOUND("SAM\\broken.WAV", 0), 1);
  EXPECT_EQ(platform.default_sounds(), 1);
  // Mode 0 waits for the default sound as well, so the clock must have moved.
  EXPECT_GT(platform.now(), 0);
}

// The text file and the wave in the subfolder are left out. The list is compared in order, with
// capitals before small letters, so muede.WAV comes last.
TEST_F(SoundTest, EveryWaveOfTheSampleFolderIsHandedOverToBeLoadedAhead) {
  dir.write("SAM/LIESMICH.TXT", "no sound");
  dir.write_wav("SAM/UNTER/TIEF.WAV", 100);
  preload_samples();
  const std::vector<std::string> expected = {(dir.path() / "SAM/SOUND2.WAV").string(),
                                             (dir.path() / "SAM/WILLKOM.WAV").string(),
                                             (dir.path() / "SAM/muede.WAV").string()};
  EXPECT_EQ(platform.preloaded(), expected);
  EXPECT_EQ(platform.now(), 0);
}

TEST_F(SoundTest, AFileOutsideTheSampleLimitsGivesTheDefaultSound) {
  // 7 KB of sound claimed at 1 Hz: an hour long.
  std::string wav = testing::wav_bytes(std::vector<std::int16_t>(3500, 0), 1, 8000);
  // Bytes 24 to 27 of the wave header hold the sample rate, lowest byte first. Set to 1 Hz, the
  // 3500 samples would last 3500 seconds.
  wav[24] = 1;
  wav[25] = wav[26] = wav[27] = 0;
  dir.write("SAM/LANG.WAV", wav);
  EXPECT_EQ(G_PLAYSOUND("SAM\\LANG.WAV", 0), 1);
  EXPECT_TRUE(platform.samples().empty());
  EXPECT_EQ(platform.default_sounds(), 1);
}

// A tone ends on a clock tick, not a fixed time after its start. With duration 1, started 50000
// into a tick, it ends at the second tick from there: 2 * 54925.49 - 50000, about 59851
// microseconds.
TEST_F(SoundTest, ToneLengthsCountSystemClockTicks) {
  const long double tick = 65536.0L * 1000000.0L / 1193180.0L;
  // The first whole microsecond at or after tick k. Multiplying the exact length before rounding
  // keeps errors from adding up: tick 10 is at 549255, not at 10 * 54925.
  auto tick_start = [&](long long k) { return static_cast<Micros>(std::ceil(static_cast<long double>(k) * tick)); };
  struct Case {
    int frequency, duration;
    Micros into_tick;  // how far into a clock tick the tone starts
    int ticks_long;    // whole ticks until its end, counting the started one
  };
  const Case cases[] = {
      {2000, 0, 0, 1},      // a click: to the next tick
      {2000, 0, 30000, 1},  // started late in the tick: shorter
      {8000, 1, 0, 2},     {8000, 1, 50000, 2}, {5000, 2, 10000, 3}, {3000, 2, 0, 3}, {500, 2, 54000, 3},
  };
  // Cases start ten ticks apart and the longest tone ends after three, so each start is still
  // ahead of the clock.
  long long k = 10;
  for (const Case& c : cases) {
    platform.clock().sleep_until(tick_start(k) + c.into_tick);
    G_SOUND(static_cast<std::int16_t>(c.frequency), static_cast<std::int16_t>(c.duration));
    ASSERT_FALSE(platform.tones().empty());
    const auto& tone = platform.tones().back();
    EXPECT_EQ(tone.frequency, c.frequency);
    EXPECT_EQ(tone.start, tick_start(k) + c.into_tick);
    EXPECT_EQ(tone.end, tick_start(k + c.ticks_long)) << c.frequency << "/" << c.duration;
    // Between duration and duration + 1 ticks long.
    EXPECT_LE(tone.end - tone.start, tick_start(k + c.duration + 1) - tick_start(k));
    EXPECT_GE(tone.end - tone.start, tick_start(k + c.duration + 1) - tick_start(k + 1));
    EXPECT_EQ(platform.now(), tone.end);
    k += 10;
  }
}

// A frequency of 19 is refused along with 0, and the duration of 5 is not waited out either.
TEST_F(SoundTest, LowFrequenciesSoundNothing) {
  G_SOUND(0, 0);
  G_SOUND(19, 5);
  EXPECT_TRUE(platform.tones().empty());
  EXPECT_EQ(platform.now(), 0);
}

TEST_F(SoundTest, TonesSoundWithoutAnAudioDeviceToo) {
  // The speaker is not the sound card: timing holds regardless.
  platform.set_audio_available(false);
  G_SOUND(3000, 2);
  EXPECT_GE(platform.now(), 2 * kTick);
}

// A machine without any sound device: the headless clock, screen and input
// with the null audio.
class SilentMachine final : public Platform {
 public:
  Clock& clock() override { return parts.clock(); }
  Display& display() override { return parts.display(); }
  Input& input() override { return parts.input(); }
  // The only part that is not the headless one; time is therefore read from parts.
  Audio& audio() override { return none; }

  HeadlessPlatform parts;
  NullAudio none;
};

TEST(NullAudioTest, SamplesAreSkippedAndTonesKeepTheirTime) {
  SilentMachine machine;
  ServicesScope scope(machine);
  testing::TempDir dir;
  dir.write_wav("SAM/WILLKOM.WAV", 1500);
  scope.services().working_dir = dir.path();
  EXPECT_EQ(G_PLAYSOUND("SAM\\WILLKOM.WAV", 0), 0);
  EXPECT_EQ(G_PLAYSOUND("SAM\\WILLKOM.WAV", 1), 0);
  // Neither mode moves the clock, so the zero above is from the skipped samples and the tone below
  // is timed from 0.
  EXPECT_EQ(machine.parts.now(), 0);
  G_SOUND(3000, 2);
  EXPECT_GE(machine.parts.now(), 2 * kTick);
}

}  // namespace
}  // namespace somnara
