// The SDL backend in a real X window (run under xvfb-run): a screenshot of
// the display shows the virtual screen scaled into the window with its shape
// kept, and keys and clicks sent through the X server arrive as the
// platform's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "backends/sdl/sdl_platform.h"
#include "screen_view.h"
#include "services/runtime.h"
#include "services/somnara_services.h"
#include "x_display.h"
#include "xvfb_program.h"

namespace somnara {
namespace {

using xtest::expected_view;
using xtest::Screenshot;
using xtest::View;
using xtest::WindowGeometry;

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = make_sdl_platform();
    scope = std::make_unique<ServicesScope>(*platform);
    const std::optional<WindowGeometry> g = xtest::find_window("Somnara");
    ASSERT_TRUE(g.has_value()) << "no window on the X display";
    window = *g;
    view = expected_view(window.width, window.height);
  }
  void TearDown() override {
    scope.reset();
    platform.reset();
  }

  // Lets the program run (and show what it drew) for a while.
  void run_for(Micros us) { svc().pacer.sleep_until(platform->clock().now() + us); }

  // Coloured boxes and a thin line on window 1.
  void draw_scene() {
    G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
    const struct {
      int colour, x1, y1, x2, y2;
    } boxes[] = {{9, 100, 100, 199, 149}, {12, 400, 300, 459, 359}, {10, 0, 0, 9, 9}, {13, 630, 470, 637, 477}};
    for (const auto& b : boxes) {
      G_COLOR(static_cast<std::int16_t>(b.colour));
      G_PBOX(static_cast<std::int16_t>(b.x1), static_cast<std::int16_t>(b.y1), static_cast<std::int16_t>(b.x2),
             static_cast<std::int16_t>(b.y2));
    }
    G_COLOR(4);
    G_LINE(20, 200, 300, 260);
    run_for(200000);
  }

  // Compares the screenshot with the virtual screen; returns what differs.
  std::string differences(const Screenshot& shot) {
    const Framebuffer& screen = svc().screen;
    std::ostringstream out;
    int count = 0;
    auto expect = [&](int wx, int wy, Pixel want, const char* what) {
      const Pixel got = shot.at(window.x + wx, window.y + wy);
      if (got == want) return;
      if (++count <= 5)
        out << what << " at window " << wx << "," << wy << ": 0x" << std::hex << got << " instead of 0x" << want
            << std::dec << "\n";
    };
    for (int wy = 0; wy < window.height; ++wy)
      for (int wx = 0; wx < window.width; ++wx)
        if (wx < view.x || wx >= view.x + view.width || wy < view.y || wy >= view.y + view.height)
          expect(wx, wy, 0, "bar");
    const int s = static_cast<int>(view.scale);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const Pixel want = screen.at(x, y);
        if (view.whole || view.scale == 1.0) {
          // Every window pixel of every screen pixel.
          for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx) expect(view.x + x * s + dx, view.y + y * s + dy, want, "pixel");
          continue;
        }
        // A free scale rounds at the pixel edges; look at the middle of
        // pixels whose neighbours share their colour.
        bool uniform = true;
        for (int ny = std::max(0, y - 1); ny <= std::min(479, y + 1); ++ny)
          for (int nx = std::max(0, x - 1); nx <= std::min(639, x + 1); ++nx)
            uniform = uniform && screen.at(nx, ny) == want;
        if (!uniform) continue;
        expect(view.x + static_cast<int>((x + 0.5) * view.scale), view.y + static_cast<int>((y + 0.5) * view.scale),
               want, "pixel");
      }
    }
    if (count > 5) out << "... " << count << " pixels in all\n";
    return out.str();
  }

  // Gives the window the keyboard, as a click would.
  void focus() {
    ASSERT_TRUE(xtest::xdotool("windowfocus " + window.id));
    for (int i = 0; i < 100 && !platform->display().has_focus(); ++i) run_for(20000);
    ASSERT_TRUE(platform->display().has_focus());
  }

  std::vector<Event> events_within(Micros us, std::size_t enough) {
    std::vector<Event> got;
    const Micros until = platform->clock().now() + us;
    while (got.size() < enough && platform->clock().now() < until) {
      platform->clock().wait_event_until(until);
      while (std::optional<Event> e = platform->input().take_event()) got.push_back(*e);
    }
    return got;
  }

  // Types keys through the X server while the program waits for events, as
  // a user would; returns the key events, modifier keys left out.
  std::vector<Event> type(const std::string& keys) {
    std::atomic<bool> typed{false};
    bool ok = false;
    std::thread typist([&] {
      ok = xtest::xdotool("key --delay 30 " + keys);
      typed = true;
    });
    std::vector<Event> got;
    const Micros give_up = platform->clock().now() + 10000000;
    while (!typed && platform->clock().now() < give_up) {
      for (const Event& e : events_within(50000, 1000)) got.push_back(e);
    }
    typist.join();
    EXPECT_TRUE(ok) << "xdotool key " << keys;
    for (const Event& e : events_within(300000, 1000)) got.push_back(e);
    std::erase_if(
        got, [](const Event& e) { return e.kind != EventKind::Key || e.vk == 0x10 || e.vk == 0x11 || e.vk == 0x12; });
    return got;
  }

  struct WantKey {
    std::uint16_t scan, vk;
    std::uint8_t ch, mods;
  };
  void expect_keys(const std::vector<Event>& keys, const std::vector<WantKey>& wants) {
    std::ostringstream seen;
    for (const Event& e : keys) seen << " " << e.scan << "/" << e.vk << "/" << int{e.ch} << "/" << int{e.mods};
    ASSERT_EQ(keys.size(), wants.size()) << "keys (scan/vk/ch/mods):" << seen.str();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(keys[i].scan, wants[i].scan) << "key " << i << ":" << seen.str();
      EXPECT_EQ(keys[i].vk, wants[i].vk) << "key " << i << ":" << seen.str();
      EXPECT_EQ(keys[i].ch, wants[i].ch) << "key " << i << ":" << seen.str();
      EXPECT_EQ(keys[i].mods, wants[i].mods) << "key " << i << ":" << seen.str();
    }
  }

  std::unique_ptr<Platform> platform;
  std::unique_ptr<ServicesScope> scope;
  WindowGeometry window;
  View view{};
};

TEST_F(RealWindowTest, ScreenshotShowsTheScreenScaledIntoTheWindowWithBlackBars) {
  draw_scene();
  std::string diff = "no screenshot";
  // The X server shows the frame a moment after it is presented.
  for (int attempt = 0; attempt < 30 && !diff.empty(); ++attempt) {
    if (const std::optional<Screenshot> shot = xtest::take_screenshot()) diff = differences(*shot);
    if (!diff.empty()) run_for(100000);
  }
  EXPECT_EQ(diff, "") << "window " << window.width << "x" << window.height << " at " << window.x << "," << window.y
                      << ", screen at " << view.x << "," << view.y << " scaled " << view.scale;
}

TEST_F(RealWindowTest, KeysArriveWithScanCodeVirtualKeyAndCharacter) {
  draw_scene();
  focus();
  // Alt+Enter switches to full screen and back, and is no key.
  expect_keys(type("a shift+b Return Escape F1 Home ctrl+a space alt+Return alt+Return ctrl+Pause"),
              {{30, 0x41, 'a', 0},
               {48, 0x42, 'B', kShift},
               {28, 0x0D, 13, 0},
               {1, 0x1B, 27, 0},
               {59, 0x70, 0, 0},
               {71, 0x24, 0, 0},
               {30, 0x41, 1, kCtrl},
               {57, 0x20, ' ', 0},
               {70, 0x03, 0, kCtrl}});
  EXPECT_TRUE(platform->input().take_break_key());
  EXPECT_FALSE(platform->input().take_break_key());
}

TEST_F(RealWindowTest, AGermanLayoutGivesItsLettersInWindows1252) {
  ASSERT_EQ(std::system("setxkbmap de"), 0);
  draw_scene();
  focus();
  // Z and Y trade places; the umlauts and sharp s have keys of their own.
  const std::vector<Event> keys = type("z y adiaeresis shift+odiaeresis ssharp");
  ASSERT_EQ(std::system("setxkbmap us"), 0);
  expect_keys(
      keys,
      {{21, 0x5A, 'z', 0}, {44, 0x59, 'y', 0}, {40, 0xDE, 0xE4, 0}, {39, 0xBA, 0xD6, kShift}, {12, 0xBD, 0xDF, 0}});
}

TEST_F(RealWindowTest, ClicksArriveAtTheirPlaceOnTheVirtualScreen) {
  draw_scene();
  const struct { int x, y; } points[] = {{320, 200}, {5, 470}, {633, 7}};
  for (const auto& p : points) {
    const int wx = window.x + view.x + static_cast<int>((p.x + 0.5) * view.scale);
    const int wy = window.y + view.y + static_cast<int>((p.y + 0.5) * view.scale);
    ASSERT_TRUE(xtest::xdotool("mousemove --sync " + std::to_string(wx) + " " + std::to_string(wy) + " click 1"));
    std::vector<Event> clicks;
    for (const Event& e : events_within(2000000, 3))
      if (e.kind != EventKind::Key) clicks.push_back(e);
    ASSERT_GE(clicks.size(), 2u);
    const Event& up = clicks.back();
    const Event& down = clicks[clicks.size() - 2];
    EXPECT_EQ(down.kind, EventKind::MouseDown);
    EXPECT_EQ(up.kind, EventKind::MouseUp);
    // SDL maps a window pixel by its left edge, the picture by its centre:
    // at a free scale the two can be a screen pixel apart.
    const int slack = view.whole || view.scale == 1.0 ? 0 : 1;
    EXPECT_NEAR(down.x, p.x, slack);
    EXPECT_NEAR(down.y, p.y, slack);
    EXPECT_EQ(up.x, down.x);
    EXPECT_EQ(up.y, down.y);
  }
}

TEST_F(RealWindowTest, AWindowUncoveredIsDrawnAgain) {
  // The X server keeps nothing of a covered window: what another window hid
  // must be drawn again when it goes.
  draw_scene();
  const std::string geometry =
      std::to_string(std::max(20, window.width / 2)) + "x" + std::to_string(std::max(20, window.height / 2)) + "+" +
      std::to_string(window.x + window.width / 4) + "+" + std::to_string(window.y + window.height / 4);
  std::string covered;
  {
    xtest::ProgramProcess other(".", "xlogo", {"-geometry", geometry});
    ASSERT_TRUE(other.started()) << "xlogo (x11-apps) cannot be started";
    // Until the other window shows over ours, for up to 10 s; it goes when
    // `other` does.
    for (int attempt = 0; attempt < 100 && covered.empty(); ++attempt) {
      run_for(100000);
      if (const std::optional<Screenshot> shot = xtest::take_screenshot()) covered = differences(*shot);
    }
  }
  EXPECT_NE(covered, "") << "the other window never showed over ours";
  std::string diff = "no screenshot";
  for (int attempt = 0; attempt < 30 && !diff.empty(); ++attempt) {
    run_for(100000);
    if (const std::optional<Screenshot> shot = xtest::take_screenshot()) diff = differences(*shot);
  }
  EXPECT_EQ(diff, "");
}

}  // namespace
}  // namespace somnara
