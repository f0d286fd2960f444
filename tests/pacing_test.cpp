// One change of the screen per 60 Hz frame of the program's clock.
#include <gtest/gtest.h>

#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"

namespace somnara {
namespace {

// Comes to 16666 microseconds, a little under the true 16666.67, so it can serve as the lower
// bound between two frames.
constexpr Micros kFrame = 50000 / 3;  // 1/60 s, rounded down

class PacingTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    G_OPENW6(1, 0, 0, 640, 480, 0);
    // Without this the window's change would still be pending and upset the frame counts.
    G_PAUSE(1);  // let the window's own change be shown
  }
};

TEST_F(PacingTest, EightyRingsTakeEightyFrames) {
  const auto frames_before = platform.frames().size();
  const Micros start = platform.now();
  // The left edge moves with ring, so each box differs from the last. A new change first waits for
  // the frame of the one before.
  for (int ring = 1; ring <= 80; ++ring) G_RBOX(static_cast<std::int16_t>(ring), 1, 600, 400);
  // The 80th change is still waiting for its frame: 79 have been shown.
  EXPECT_EQ(platform.frames().size() - frames_before, 79u);
  G_PAUSE(1);
  EXPECT_EQ(platform.frames().size() - frames_before, 80u);
  // 80 times kFrame falls about 53 microseconds short of 80 true frames, well inside the tolerance
  // of one frame.
  EXPECT_NEAR(static_cast<double>(platform.frames().back().time - start), 80.0 * kFrame, 1.0 * kFrame);
}

TEST_F(PacingTest, FramesFollowASteadySixtyHertzClock) {
  for (int i = 0; i < 30; ++i) G_LINE(0, static_cast<std::int16_t>(i), 10, static_cast<std::int16_t>(i));
  G_PAUSE(1);
  for (const auto& f : platform.frames()) {
    // Asking from one microsecond earlier makes a time that lies exactly on a frame start yield
    // that same frame, not the next.
    const std::int64_t k = Pacer::frame_after(f.time - 1);
    EXPECT_EQ(f.time, Pacer::frame_start(k));
  }
  for (std::size_t i = 1; i < platform.frames().size(); ++i)
    EXPECT_GE(platform.frames()[i].time - platform.frames()[i - 1].time, kFrame);
}

TEST_F(PacingTest, WhiteFillFollowedByBlackIsSeenForExactlyOneFrame) {
  std::vector<Pixel> centre;
  platform.set_on_present([&](Micros, const Framebuffer& fb) { centre.push_back(fb.at(320, 240)); });
  G_DEFFILL(0);
  G_COLOR(0);
  G_PBOX(0, 0, 640, 480);
  G_COLOR(15);
  G_PBOX(0, 0, 640, 480);
  G_COLOR(0);
  G_PBOX(0, 0, 640, 480);
  // Gives the last black box its frame; the two before it were shown as their successors were
  // drawn.
  G_PAUSE(2);
  ASSERT_EQ(centre.size(), 3u);
  EXPECT_EQ(centre[0], kBlack);
  EXPECT_EQ(centre[1], kWhite);
  EXPECT_EQ(centre[2], kBlack);
}

TEST_F(PacingTest, WaitingForAKeyShowsThePendingChange) {
  G_PBOX(0, 0, 5, 5);
  const auto frames_before = platform.frames().size();
  // The key comes a second later, about 60 frames, yet just one frame is added: waiting shows the
  // pending box once and does not repeat the picture.
  platform.push_at(platform.now() + 1000000, Event::key(57, 0x20, ' '));
  G_KEYGET();
  EXPECT_EQ(platform.frames().size(), frames_before + 1);
}

}  // namespace
}  // namespace somnara
