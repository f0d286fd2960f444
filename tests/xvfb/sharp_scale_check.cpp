// The SDL backend full screen on X screens that hold the 640 x 480 screen a
// fraction of times (run under xvfb-run): evenly spaced one-pixel lines come
// out equally heavy and equally narrow, and a click on an alert's button
// picks that button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/sdl_platform.h"
#include "screen_view.h"
#include "services/runtime.h"
#include "services/somnara_services.h"
#include "support/alert_texts.h"
#include "x_display.h"
#include "xvfb_program.h"

namespace somnara {
namespace {

using xtest::Screenshot;
using xtest::View;

enum class Lines { columns, rows };

class SharpScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = make_sdl_platform();
    scope = std::make_unique<ServicesScope>(*platform);
    const std::optional<xtest::WindowGeometry> g = xtest::find_window("Somnara");
    ASSERT_TRUE(g.has_value()) << "no window on the X display";
    window = *g;
    view = xtest::expected_view(window.width, window.height);
    G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
    G_COLOR(0);
    G_PBOX(0, 0, 639, 479);
  }
  void TearDown() override {
    scope.reset();
    platform.reset();
  }

  void run_for(Micros us) { svc().pacer.sleep_until(platform->clock().now() + us); }

  // White one-pixel lines, three black pixels apart.
  void draw_lines(Lines lines) {
    G_COLOR(0);
    G_PBOX(0, 0, 639, 479);
    G_COLOR(15);
    const int across = lines == Lines::columns ? 640 : 480;
    for (int at = 2; at < across - 2; at += 4) {
      const auto a = static_cast<std::int16_t>(at);
      if (lines == Lines::columns) {
        G_LINE(a, 0, a, 479);
      } else {
        G_LINE(0, a, 639, a);
      }
    }
    run_for(200000);
  }

  // The screen pixels (columns or rows) where the virtual screen has a line.
  static std::vector<int> line_places(Lines lines) {
    const Framebuffer& screen = svc().screen;
    std::vector<int> at;
    const int across = lines == Lines::columns ? 640 : 480;
    for (int i = 0; i < across; ++i) {
      const Pixel p = lines == Lines::columns ? screen.at(i, 240) : screen.at(320, i);
      if (p != 0) at.push_back(i);
    }
    return at;
  }

  // Red plus green plus blue of the display pixel `across` window pixels
  // into the picture across the lines and `along` along them.
  int brightness(const Screenshot& shot, Lines lines, int across, int along) const {
    const int x = window.x + view.x + (lines == Lines::columns ? across : along);
    const int y = window.y + view.y + (lines == Lines::columns ? along : across);
    const Pixel p = shot.at(x, y);
    return static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) + static_cast<int>(p & 0xFF);
  }

  struct LineWeights {
    std::vector<long> sums;   // each line's summed brightness
    std::vector<int> widths;  // each line's lit window pixels across it
  };
  // Every line's share of the screenshot: the window pixels from the middle
  // of the gap before it to the middle of the gap after it, along the
  // middle of its length (clear of the window's border).
  LineWeights weigh(const Screenshot& shot, Lines lines, const std::vector<int>& places) const {
    const double s = view.scale;
    const int length = lines == Lines::columns ? view.height : view.width;
    LineWeights w;
    for (const int at : places) {
      const int from = static_cast<int>(std::floor((at - 1.5) * s)), to = static_cast<int>(std::ceil((at + 2.5) * s));
      long sum = 0;
      int lit = 0;
      for (int a = from; a < to; ++a) {
        for (int b = length / 10; b < length * 9 / 10; ++b) sum += brightness(shot, lines, a, b);
        if (brightness(shot, lines, a, length / 2) > 0) ++lit;
      }
      w.sums.push_back(sum);
      w.widths.push_back(lit);
    }
    return w;
  }

  // What is wrong with the lines in the screenshot; empty when nothing.
  std::string uneven(const Screenshot& shot, Lines lines) const {
    const std::vector<int> places = line_places(lines);
    if (places.size() < 100) return "only " + std::to_string(places.size()) + " lines drawn";
    const LineWeights w = weigh(shot, lines, places);
    const auto [lightest, heaviest] = std::minmax_element(w.sums.begin(), w.sums.end());
    std::ostringstream out;
    if (*lightest <= 0) return "a line is missing";
    // Each screen pixel spans at most ceil(scale) window pixels, and one
    // more where it straddles their edges.
    const int widest = *std::max_element(w.widths.begin(), w.widths.end());
    const int allowed = static_cast<int>(std::ceil(view.scale - 1e-9)) + 1;
    if (static_cast<double>(*heaviest) > 1.05 * static_cast<double>(*lightest))
      out << "lines weigh from " << *lightest << " (line at "
          << places[static_cast<std::size_t>(lightest - w.sums.begin())] << ") to " << *heaviest << " (line at "
          << places[static_cast<std::size_t>(heaviest - w.sums.begin())] << ")\n";
    if (widest > allowed) out << "a line is lit over " << widest << " pixels, more than " << allowed << "\n";
    return out.str();
  }

  std::unique_ptr<Platform> platform;
  std::unique_ptr<ServicesScope> scope;
  xtest::WindowGeometry window;
  View view{};
};

TEST_F(SharpScaleTest, ThinLinesAtEvenSpacingStayEquallyHeavyAndNarrow) {
  for (const Lines lines : {Lines::columns, Lines::rows}) {
    draw_lines(lines);
    std::string problem = "no screenshot";
    // The X server shows the frame a moment after it is presented.
    for (int attempt = 0; attempt < 30 && !problem.empty(); ++attempt) {
      if (const std::optional<Screenshot> shot = xtest::take_screenshot()) problem = uneven(*shot, lines);
      if (!problem.empty()) run_for(100000);
    }
    EXPECT_EQ(problem, "") << (lines == Lines::columns ? "columns" : "rows") << ", screen scaled " << view.scale
                           << " at " << view.x << "," << view.y << " in a window of " << window.width << "x"
                           << window.height;
  }
}

TEST_F(SharpScaleTest, AClickOnAnAlertButtonChoosesThatButton) {
  const testing::ExpectedAlert& alert = testing::kLevelChoice;
  ASSERT_TRUE(xtest::xdotool("windowfocus " + window.id));
  for (const int button : {4, 2, 5}) {
    const Rect r = xtest::alert_button(alert, button);
    const double x = (r.x0 + r.x1) / 2.0, y = (r.y0 + r.y1) / 2.0;
    const std::string at = std::to_string(window.x + view.x + static_cast<int>(x * view.scale)) + " " +
                           std::to_string(window.y + view.y + static_cast<int>(y * view.scale));
    bool clicked = false;
    // The box waits for the click; it comes once the box is surely up.
    std::thread user([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      clicked = xtest::xdotool("mousemove --sync " + at + " click 1");
    });
    const std::int16_t chosen = G_ALERT(static_cast<std::int16_t>(alert.icon), alert.text, 1, alert.buttons);
    user.join();
    ASSERT_TRUE(clicked) << "xdotool at " << at;
    EXPECT_EQ(chosen, button) << "clicked at " << at << " on the display";
  }
}

}  // namespace
}  // namespace somnara
