// The black window, the logo's corner and the title slide, on screens of
// several sizes.
#include <gtest/gtest.h>

#include "main/globals.h"
#include "main/screen_elements.h"
#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "support/media_files.h"
#include "support/temp_dir.h"

namespace somnara {
namespace {

// Three colours that differ from each other and from kBlack, so one probed pixel tells which part
// of a picture, if any, lies there.
constexpr Pixel kTop = rgb(255, 0, 0), kBody = rgb(0, 255, 0), kCorner = rgb(0, 0, 255);

// A picture: red top row, green body, blue bottom-right pixel.
void write_marked_bmp(const std::filesystem::path& path, int w, int h) {
  // The fills overlap, so order counts: body first, then the top row, then the single corner
  // pixel.
  Framebuffer fb(w, h, kBody);
  testing::fill(fb, Rect::xywh(0, 0, w, 1), kTop);
  fb.at(w - 1, h - 1) = kCorner;
  testing::write_bmp(path, fb);
}

struct ScreenCase {
  int width, height;
  int logo_x, logo_y;    // client position of the logo
  int title_x, title_y;  // final client position of the title
};
// GoogleTest finds this by argument-dependent lookup and shows "640x480" in failure messages
// instead of raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class ScreenElementsTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    write_marked_bmp(dir.path() / "logo.bmp", 285, 163);
    write_marked_bmp(dir.path() / "title.bmp", 416, 131);
    platform = std::make_unique<HeadlessPlatform>(GetParam().width, GetParam().height);
    scope = std::make_unique<ServicesScope>(*platform, *platform);
    // Set before the G_LOADBMP calls below, which name the pictures by relative path.
    scope->services().working_dir = dir.path();
    reset_globals();
    G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
    const WinRect r = G_GETWINRECT(1);
    D_X1 = r.width;
    D_Y1 = r.height;
    W_A = static_cast<std::int16_t>(G_LOADBMP("logo.bmp"));
    W_B = static_cast<std::int16_t>(G_LOADBMP("title.bmp"));
    // A zero handle means the picture did not load; a fatal failure in SetUp keeps the test body
    // from running.
    ASSERT_NE(W_A, 0);
    ASSERT_NE(W_B, 0);
  }
  // Takes client coordinates of the current window; -1 reaches the pixel just left of the client
  // area.
  Pixel cpx(int x, int y) {
    const Window& w = *scope->services().windows.current();
    return scope->services().screen.at(w.client.x0 + x, w.client.y0 + y);
  }

  // Members are destroyed in reverse order: the scope goes before the platform it was built on.
  testing::TempDir dir;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<ServicesScope> scope;
};

TEST_P(ScreenElementsTest, BlackCoversTheWholeWindow) {
  // Nonzero values first, so the zeros expected below can only come from P_BLACK.
  G_COLOR(9);
  G_BCLOR(12);
  G_DEFFILL(39);
  P_BLACK();
  for (Pixel p : scope->services().screen.pixels) ASSERT_EQ(p, kBlack);
  const DrawState& st = scope->services().windows.current()->state;
  EXPECT_EQ(st.fg, 0);
  EXPECT_EQ(st.bg, 0);
  EXPECT_EQ(st.fill, 0);
}

TEST_P(ScreenElementsTest, LogoFillsTheLowerRightCorner) {
  const ScreenCase& c = GetParam();
  P_BLACK();
  P_WERBE();
  EXPECT_EQ(cpx(c.logo_x, c.logo_y), kTop);
  EXPECT_EQ(cpx(c.logo_x - 1, c.logo_y), kBlack);
  EXPECT_EQ(cpx(c.logo_x + 284, c.logo_y + 162), kCorner);
  EXPECT_EQ(c.logo_x + 285, G_XRES());
  EXPECT_EQ(c.logo_y + 163, G_YRES());
}

TEST_P(ScreenElementsTest, TitleSlidesInOneCopyPerFrameLeavingATrail) {
  const ScreenCase& c = GetParam();
  P_BLACK();
  G_PAUSE(1);
  const auto frames_before = platform->frames().size();
  const Micros start = platform->now();
  P_SOM();
  G_PAUSE(1);
  // The top edge visits title_y - 300 to title_y inclusive, which makes 301 copies, one per frame.
  EXPECT_EQ(platform->frames().size() - frames_before, 301u);
  EXPECT_NEAR(static_cast<double>(platform->frames().back().time - start) / 1e6, 301.0 / 60.0, 0.05);
  // Final place.
  EXPECT_EQ(cpx(c.title_x + 1, c.title_y), kTop);
  EXPECT_EQ(cpx(c.title_x + 1, c.title_y + 1), kBody);
  EXPECT_EQ(cpx(c.title_x + 415, c.title_y + 130), kCorner);
  EXPECT_EQ(cpx(c.title_x + 416, c.title_y + 130), kBlack);
  EXPECT_EQ(cpx(c.title_x - 1, c.title_y + 1), kBlack);
  // Every row the top edge passed keeps a copy of the top row.
  const int first_row = std::max(0, c.title_y - 300);
  // Each copy lies one row lower than the last and leaves only its predecessor's red top row
  // uncovered.
  for (int y = first_row; y < c.title_y; ++y) ASSERT_EQ(cpx(c.title_x + 200, y), kTop) << y;
  // Only the 768-line screen gets here: 317 - 300 = 17, so row 16 must be black. With 173 and 233
  // the slide starts above the client area.
  if (first_row > 0) {
    EXPECT_EQ(cpx(c.title_x + 200, first_row - 1), kBlack);
  }
}

// The client area is 2 pixels smaller than the screen each way. At 640 x 480 the logo is at 638 -
// 285 = 353 and 478 - 163 = 315, the title centred at (638 - 416) / 2 = 111 and (478 - 131) / 2 =
// 173, rounded down.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenElementsTest,
                         ::testing::Values(ScreenCase{640, 480, 353, 315, 111, 173},
                                           ScreenCase{800, 600, 513, 435, 191, 233},
                                           ScreenCase{1024, 768, 737, 603, 303, 317}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param_info) {
                           return std::to_string(param_info.param.width) + "x" +
                                  std::to_string(param_info.param.height);
                         });

}  // namespace
}  // namespace somnara
