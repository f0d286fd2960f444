// What one run leaves behind: nothing. A new run starts with the default pen,
// the first picture handle, no channel open or chosen, an empty key buffer
// and the mouse pointer's counter at zero.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/input/events.h"
#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "support/working_dir_fixture.h"

namespace somnara {
namespace {

using testing::exit_code_of;
using testing::kReturned;
using testing::keys::letter;

class RunStateTest : public testing::WorkingDirTest {
 protected:
  void start_next_run() {
    scope.reset();
    scope = std::make_unique<ServicesScope>(platform, platform);
    services().working_dir = work;
  }
  // Client pixel of the current window.
  Pixel cpx(int x, int y) {
    const Window* w = services().windows.current();
    return px(w->client.x0 + x, w->client.y0 + y);
  }
};

TEST_F(RunStateTest, NextRunStartsAfresh) {
  testing::write_bmp(work / "P.BMP", testing::picture(4, 4, [](int, int) { return kWhite; }));
  put("A.TXT", "a\n");

  G_OPENW6(1, 0, 0, 640, 480, 0);
  G_LINEWIDT(3);
  G_LINEMASK(5);
  const std::uint16_t first_handle = G_LOADBMP("P.BMP");
  ASSERT_NE(first_handle, 0);
  G_LOADBMP("P.BMP");
  G_OPEN("I", 1, "A.TXT", 0);
  G_SETFH(1);
  EXPECT_EQ(G_SHOWCURSOR(false), -1);
  platform.push_now(letter('a'));
  G_INKEYSTR();  // takes the key into the buffer
  ASSERT_FALSE(event_state().keys.empty());

  start_next_run();
  G_OPENW6(1, 0, 0, 640, 480, 0);
  G_BOX(10, 10, 30, 30);
  EXPECT_EQ(cpx(10, 20), kBlack) << "a solid line";
  EXPECT_EQ(cpx(11, 20), kWhite) << "one pixel wide";
  EXPECT_EQ(G_LOADBMP("P.BMP"), first_handle);
  EXPECT_EQ(exit_code_of([] {
              std::string line;
              G_LINEINP(line);
            }),
            24)
      << "no channel chosen";
  EXPECT_EQ(exit_code_of([] { G_OPEN("I", 1, "A.TXT", 0); }), kReturned) << "channel 1 is free";
  EXPECT_EQ(G_SHOWCURSOR(false), -1);
  EXPECT_TRUE(event_state().keys.empty());
}

}  // namespace
}  // namespace somnara
