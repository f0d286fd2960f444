// The real program full screen on an X server without a window manager, as
// in a kiosk: Alt+Enter makes it a window and Alt+Enter again full screen,
// where it has to cover the display by itself. The display is 1366 x 768, so
// the screen shows scaled by a fraction between bars and a window left at
// the wrong place or size would show in the pixels and in the clicks.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "xvfb_program.h"

namespace somnara {
namespace {

using namespace xtest;
using namespace testing;  // the expected alerts

constexpr int kDisplayWidth = 1366, kDisplayHeight = 768;

class RealFullScreenTest : public RealProgramTest {
 protected:
  // Locates the window until it has the wanted size (the X server carries
  // out a move and a resize a moment after they are asked for).
  ::testing::AssertionResult wait_for_window_size(int width, int height) {
    for (int i = 0; i < 50; ++i) {
      if (auto located = locate_window(); !located) return located;
      if (window.width == width && window.height == height) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return ::testing::AssertionFailure() << "the window is " << window.width << " x " << window.height << " at "
                                         << window.x << "," << window.y << ", not " << width << " x " << height;
  }

  // Moves the pointer onto the middle of a virtual screen rectangle.
  std::string pointer_to(const Rect& r) const {
    const double x = (r.x0 + r.x1) / 2.0, y = (r.y0 + r.y1) / 2.0;
    return "mousemove --sync " + std::to_string(window.x + view.x + static_cast<int>(x * view.scale)) + " " +
           std::to_string(window.y + view.y + static_cast<int>(y * view.scale));
  }
};

TEST_F(RealFullScreenTest, AltEnterTwiceCoversTheDisplayAgainAndClicksLandOnTheButtons) {
  ProgramProcess program(run_dir());
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(wait_for_window_size(kDisplayWidth, kDisplayHeight));
  ASSERT_TRUE(focus_window());
  ASSERT_TRUE(wait_for(alert_box(kVoiceQuestion))) << "full screen at the start: " << save_shot("toggle_start");

  // The window takes the largest whole multiple of the screen that fits,
  // here one to one, in the middle of the display.
  press("alt+Return");
  ASSERT_TRUE(wait_for_window_size(kWidth, kHeight));
  EXPECT_EQ(window.x, (kDisplayWidth - kWidth) / 2);
  EXPECT_EQ(window.y, (kDisplayHeight - kHeight) / 2);
  ASSERT_TRUE(wait_for(alert_box(kVoiceQuestion))) << "in a window: " << save_shot("toggle_windowed");

  press("alt+Return");
  ASSERT_TRUE(wait_for_window_size(kDisplayWidth, kDisplayHeight));
  EXPECT_EQ(window.x, 0);
  EXPECT_EQ(window.y, 0);
  ASSERT_TRUE(wait_for(alert_box(kVoiceQuestion))) << "full screen again: " << save_shot("toggle_back");

  // The press shows on "NEIN" and nowhere else; the release answers.
  ASSERT_TRUE(xdotool(pointer_to(alert_button(kVoiceQuestion, 2)) + " mousedown 1"));
  ASSERT_TRUE(wait_for(alert_box(kVoiceQuestion, 2), std::chrono::seconds(10)))
      << "NEIN not pressed: " << save_shot("toggle_press");
  ASSERT_TRUE(xdotool("mouseup 1"));
  ASSERT_TRUE(wait_for(welcome_page(1))) << "not answered: " << save_shot("toggle_answer");
  RecordProperty("screenshot", save_display_shot("fullscreen_toggle_end"));
}

}  // namespace
}  // namespace somnara
