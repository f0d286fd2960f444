// The real program's sound, written to a file by SDL's disk driver while a
// person goes through a run with voice output on: the welcome sample and
// music, the level choice's music, the first voices of the induction and
// the waking's alarm. Every change from one sample to the next fades, so
// the written waveform never jumps as a cut-off sample does (a click).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/media_files.h"
#include "xvfb_program.h"

namespace somnara {
namespace {

using namespace xtest;
using namespace testing;  // the expected alerts

// The written sound: 16-bit stereo at 44.1 kHz, as the program opens the
// device.
std::vector<std::int16_t> read_recording(const std::string& path) {
  const std::string bytes = read_file(path);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  return samples;
}

TEST_F(RealProgramTest, SamplesChangeWithoutClicksThroughARunWithVoice) {
  const std::string recording = std::string(SOMNARA_BINARY_DIR) + "/xvfb_audio_run.raw";
  std::remove(recording.c_str());
  {
    ProgramProcess program(run_dir(), "./somnara", {}, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", recording}});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(attach_window());
    ASSERT_TRUE(wait_for(alert_box(kVoiceQuestion))) << save_shot("audio_voice_question");
    press("Return");  // JA
    for (int n = 1; n <= 3; ++n) {
      ASSERT_TRUE(wait_for(welcome_page(n), std::chrono::seconds(60))) << save_shot("audio_welcome");
      press("Return");
    }
    ASSERT_TRUE(wait_for(alert_box(kManualQuestion))) << save_shot("audio_manual_question");
    press("Return");  // JA
    ASSERT_TRUE(wait_for(alert_box(kLevelChoice))) << save_shot("audio_level_choice");
    press("Tab Return");  // LEICHT
    ASSERT_TRUE(wait_for(alert_box(kLastChance))) << save_shot("audio_last_chance");
    press("Return");  // START
    // The first suggestions are spoken over the pattern screens.
    ASSERT_TRUE(wait_until([&] { return shows_pattern_text(); }, std::chrono::seconds(30)));
    std::this_thread::sleep_for(std::chrono::seconds(15));
    press("space");  // the waking: its alarm and first question
    ASSERT_TRUE(wait_for(alert_box(kWakingHead), std::chrono::seconds(60))) << save_shot("audio_waking");
  }

  const std::vector<std::int16_t> sound = read_recording(recording);
  ASSERT_GT(sound.size(), 2u * 44100 * 30) << "less than half a minute of sound was written";
  // A click is a step far larger than the sound just before it moved: a
  // sample cut off mid-wave jumps to 0 at once, where music and voices
  // move smoothly. A speaker tone starts at full level, as a speaker does,
  // but its square wave steps by only about 1,700 to 2,100.
  constexpr std::size_t kBefore = 256;  // frames, about 6 ms
  int clicks = 0;
  std::string first;
  for (int channel = 0; channel < 2; ++channel) {
    double recent = 0;  // sum of the last kBefore steps
    std::vector<int> steps;
    for (std::size_t i = 2 + static_cast<std::size_t>(channel); i < sound.size(); i += 2)
      steps.push_back(std::abs(sound[i] - sound[i - 2]));
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (i >= kBefore) {
        const double typical = recent / kBefore;
        if (steps[i] > 2500 && steps[i] > 8 * typical + 200) {
          if (clicks++ == 0)
            first = std::to_string(steps[i]) + " after steps of " + std::to_string(static_cast<int>(typical)) + " at " +
                    std::to_string(static_cast<double>(i) / 44100) + " s";
        }
        recent -= steps[i - kBefore];
      }
      recent += steps[i];
    }
  }
  EXPECT_EQ(clicks, 0) << "the first: a step of " << first;
}

}  // namespace
}  // namespace somnara
