// The alert box and the run-time error box as they appear on the screen,
// against golden pictures.
#include <gtest/gtest.h>

#include "services/dialogs/message_box.h"
#include "services/dialogs/runtime_error.h"
#include "services/runtime.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "support/keys.h"

namespace somnara {
namespace {

using testing::HeadlessTest;

constexpr Micros kAnswerTime = 1000000;

class AlertLookTest : public HeadlessTest {
 protected:
  // Window 1 over the whole screen, black, as the program shows it between
  // its pages; the box is answered with Enter a second later, and the last
  // frame shown before that is kept.
  void SetUp() override {
    open_black_screen();
    platform.set_on_present([this](Micros t, const Framebuffer& fb) {
      if (t < kAnswerTime) shown = fb;
    });
    platform.push_at(kAnswerTime, testing::keys::kEnter);
  }
  Framebuffer shown;
};

TEST_F(AlertLookTest, LevelChoiceWithoutIcon) {
  EXPECT_EQ(G_ALERT(0, " Nun geht\xB4s los....   Welche Somnara h\xE4tten\xB4s denn gern ???", 1,
                    "HANDBUCH|LEICHT|MITTEL|STARK|ABBRUCH"),
            1);
  EXPECT_TRUE(testing::matches_golden(shown, "alert_level_choice"));
}

TEST_F(AlertLookTest, VoiceQuestionWithQuestionIcon) {
  EXPECT_EQ(G_ALERT(2, "K\xF6nnen Sie die Sampl - Ausgabe benutzen? (SOUNDBLASTER o.\xE4.)", 1, "JA|NEIN"), 1);
  EXPECT_TRUE(testing::matches_golden(shown, "alert_voice_question"));
}

TEST_F(AlertLookTest, RuntimeErrorBox) {
  EXPECT_THROW(runtime_error(62), ProgramExit);
  EXPECT_TRUE(testing::matches_golden(shown, "runtime_error_box"));
}

TEST_F(AlertLookTest, StopQuestion) {
  EXPECT_FALSE(ask_stop());
  EXPECT_TRUE(testing::matches_golden(shown, "stop_question"));
}

}  // namespace
}  // namespace somnara
