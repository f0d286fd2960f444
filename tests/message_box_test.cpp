// The boxes the services show by themselves: the run-time error box and the
// "Stop ?" question of the break key.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "services/dialogs/message_box.h"
#include "services/dialogs/runtime_error.h"
#include "services/runtime.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "support/keys.h"

namespace somnara {
namespace {

using testing::HeadlessTest;
using namespace testing::keys;

// Every error number the services can end with, its text and exit code.
const struct {
  int number;
  const char* text;
  int exit_code;
} kErrors[] = {
    {62, "SOMNARUN Runtime Error  062", 62},   {-128, "SOMNARUN Runtime Error -128", 128},
    {48, "SOMNARUN Runtime Error  048", 48},   {-12, "SOMNARUN Runtime Error -012", 244},
    {22, "SOMNARUN Runtime Error  022", 22},   {23, "SOMNARUN Runtime Error  023", 23},
    {-24, "SOMNARUN Runtime Error -024", 232}, {21, "SOMNARUN Runtime Error  021", 21},
    {24, "SOMNARUN Runtime Error  024", 24},
};

TEST(RuntimeErrorTextTest, NameSignPositionAndThreeDigits) {
  for (const auto& e : kErrors) EXPECT_EQ(runtime_error_text(e.number), e.text);
  EXPECT_EQ(runtime_error_text(0), "SOMNARUN Runtime Error  000");
  EXPECT_EQ(runtime_error_text(1234), "SOMNARUN Runtime Error  1234");  // never cut
}

class MessageBoxTest : public HeadlessTest {
 protected:
  void SetUp() override {
    open_black_screen(4);
    services().pacer.flush();
  }
  // Ctrl+Break tapped a moment after the screen was shown (which looked at
  // the keyboard as it waited for its frame).
  void press_break_key() {
    platform.press_break_at(platform.now() + 1);
    platform.clock().sleep_until(platform.now() + 1);
  }
  // The box's inside is light grey in the middle of the screen.
  static bool box_shown(const Framebuffer& fb) { return fb.at(320, 240) == rgb(192, 192, 192); }
};

TEST_F(MessageBoxTest, ErrorBoxThenExitWithTheLowByte) {
  for (const auto& e : kErrors) {
    bool seen = false;
    platform.set_on_present([&](Micros, const Framebuffer& fb) { seen |= box_shown(fb); });
    platform.push_on_read(kEnter);
    try {
      runtime_error(e.number);
      ADD_FAILURE() << e.number << " returned";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.code, e.exit_code) << e.number;
    }
    EXPECT_TRUE(seen) << e.number;
  }
}

TEST_F(MessageBoxTest, ErrorBoxWaitsForItsAnswer) {
  // Nothing answers: the box keeps waiting until the test clock gives up
  // rather than ending the program by itself.
  platform.set_time_limit(10000000);
  EXPECT_THROW(runtime_error(62), std::runtime_error);
}

TEST_F(MessageBoxTest, ErrorBoxClosesOnEsc) {
  platform.push_on_read(kEscape);
  EXPECT_THROW(runtime_error(22), ProgramExit);
}

TEST_F(MessageBoxTest, StopQuestionAnswers) {
  const struct {
    Event key;
    bool stop;
  } cases[] = {
      {typed('j'), true},  {typed('J'), true}, {typed('n'), false},
      {typed('N'), false}, {kEnter, false},  // No is the default
      {kEscape, false},
  };
  for (const auto& c : cases) {
    platform.push_on_read(c.key);
    EXPECT_EQ(ask_stop(), c.stop) << int(c.key.ch);
  }
  platform.push_on_read(kTab);
  platform.push_at(platform.now() + 1000000, kEnter);
  EXPECT_TRUE(ask_stop());  // Tab back to Ja
  // The English access letter answers nothing any more.
  platform.push_on_read(typed('y'));
  platform.push_at(platform.now() + 1000000, typed('n'));
  EXPECT_FALSE(ask_stop());
}

TEST_F(MessageBoxTest, BoxesSpeakTheDesktopsGerman) {
  platform.push_on_read(kEscape);
  ask_stop();
  platform.push_on_read(kEnter);
  EXPECT_THROW(runtime_error(62), ProgramExit);
  ASSERT_EQ(platform.alerts().size(), 2u);
  const AlertRecord& stop = platform.alerts()[0];
  EXPECT_EQ(stop.text, "Stop ?");
  EXPECT_EQ(stop.buttons, "_Ja|_Nein");
  EXPECT_EQ(stop.icon, 3);
  EXPECT_EQ(stop.default_button, 2);
  const AlertRecord& error = platform.alerts()[1];
  EXPECT_EQ(error.caption, "Fehler");
  EXPECT_EQ(error.text, "SOMNARUN Runtime Error  062");
  EXPECT_EQ(error.buttons, "OK");
  EXPECT_EQ(error.icon, 3);
}

TEST_F(MessageBoxTest, StopQuestionRestoresTheScreenAndKeepsEarlierKeys) {
  const Framebuffer before = screen();
  // Typed before the question: not an answer, still there for the program.
  platform.push_now(typed('y'));
  platform.push_on_read(typed('n'));
  EXPECT_FALSE(ask_stop());
  EXPECT_TRUE(screen().pixels == before.pixels);
  EXPECT_EQ(G_INKEYSTR(), "");  // handles the pending key
  EXPECT_EQ(G_INKEYSTR(), "y");
}

TEST_F(MessageBoxTest, BreakKeyAsksAndYesEndsWithError128) {
  press_break_key();
  platform.push_at(1000000, typed('j'));
  platform.push_at(2000000, kEnter);  // OK in the error box that follows
  bool error_box_seen = false;
  platform.set_on_present([&](Micros t, const Framebuffer& fb) { error_box_seen |= t > 1000000 && box_shown(fb); });
  try {
    G_INKEYSTR();
    ADD_FAILURE() << "did not end";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 128);
  }
  EXPECT_TRUE(error_box_seen);
}

TEST_F(MessageBoxTest, BreakKeyAnsweredNoGoesOn) {
  press_break_key();
  platform.push_at(1000000, typed('n'));
  const Framebuffer before = screen();
  EXPECT_EQ(G_INKEYSTR(), "");
  EXPECT_TRUE(screen().pixels == before.pixels);
  // The question answered the break key: it is not read as a key too.
  EXPECT_EQ(G_INKEYSTR(), "");
  EXPECT_EQ(G_INKEYSTR(), "");
}

}  // namespace
}  // namespace somnara
