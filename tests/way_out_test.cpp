// The way out: Ctrl+Break, tapped or held, and a close of the window reach
// "Stop ?" at once wherever the program waits (a pause ends and leaves it
// to the next break test); No goes on with the wait, a sample's or tone's
// included, which was quiet meanwhile; a box that is open ignores a close.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "services/input/events.h"
#include "services/runtime.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "support/keys.h"
#include "support/temp_dir.h"

namespace somnara {
namespace {

using testing::keys::letter;
using testing::keys::typed;

constexpr Micros kSecond = 1000000;
// Times on the platform's clock in microseconds. The break comes at 1 s and the answer at 3 s, so
// a question stays open for 2 s. The next key at 50 s lies far beyond every wait, so a key read
// that returns earlier has taken the wrong event.
constexpr Micros kBreakAt = kSecond;
constexpr Micros kAnswerAt = 3 * kSecond;
constexpr Micros kNextKeyAt = 50 * kSecond;
// 7680 + 107 = 7787, the word G_KEYGET must return for the 'k' pushed at kNextKeyAt.
const std::int32_t kNextKeyWord = 30 * 256 + 'k';

enum class Where { Pause, Tone, PlayToEndSample, Drawing, KeyWait };
enum class How { Tap, Held, Close };

struct BreakCase {
  Where where;
  How how;
};

// The enum value indexes the table, so the names must stay in the order of the enumerators; a new
// enumerator without a name would read past the end.
const char* name(Where w) {
  static const char* const names[] = {"Pause", "Tone", "PlayToEndSample", "Drawing", "KeyWait"};
  return names[static_cast<int>(w)];
}
const char* name(How h) {
  static const char* const names[] = {"Tap", "Held", "Close"};
  return names[static_cast<int>(h)];
}
std::ostream& operator<<(std::ostream& out, How h) { return out << name(h); }
// GoogleTest finds this by argument type and prints a failing parameter as, say, "Tap during
// Pause" instead of raw bytes.
void PrintTo(const BreakCase& c, std::ostream* out) { *out << name(c.how) << " during " << name(c.where); }

class WayOutTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    services().working_dir = dir.path();
    // Lasts 2 s, so a break at 1 s falls in the middle of it.
    dir.write_wav("SAM/LANG.WAV", 2000);
    G_OPENW6(1, 0, 0, 640, 480, 0);
  }

  // Only schedules the break, so it must be called before the wait it is meant to interrupt. A
  // held key stays down for half a second and must still lead to a single question.
  void break_at(How how, Micros t) {
    switch (how) {
      case How::Tap:
        platform.press_break_at(t);
        break;
      case How::Held:
        platform.hold_break(t, t + kSecond / 2);
        break;
      case How::Close:
        platform.close_at(t);
        break;
    }
  }
  // The "Stop ?" boxes shown so far.
  std::vector<AlertRecord> stop_questions() const {
    std::vector<AlertRecord> found;
    for (const AlertRecord& a : platform.alerts())
      if (a.text == "Stop ?") found.push_back(a);
    return found;
  }

  testing::TempDir dir;
};

class BreakArrivesTest : public WayOutTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakArrivesTest, StopIsAskedAtOnceAndAfterNoTheWaitGoesOn) {
  const BreakCase c = GetParam();
  break_at(c.how, kBreakAt);
  // Both keys are queued up front because the calls below block until the clock has passed them.
  platform.push_at(kAnswerAt, typed('n'));
  platform.push_at(kNextKeyAt, letter('k'));
  constexpr Micros kOpen = kAnswerAt - kBreakAt;

  switch (c.where) {
    case Where::Pause:
      G_PAUSE(182);
      EXPECT_EQ(platform.now(), kBreakAt) << "the pause ends at once";
      EXPECT_TRUE(stop_questions().empty()) << "a pause leaves the question to the next break test";
      break;
    case Where::Tone: {
      G_SOUND(500, 36);  // 37 ticks of the system clock: about two seconds
      ASSERT_EQ(platform.tones().size(), 1u);
      // 37 ticks come to about 2.032 s, and with the 2 s of the open question the call returns at
      // about 4.032 s. The LL keeps the product, about 2.4e12, from overflowing 32 bits; the
      // tolerance of 1 absorbs the rounding.
      const Micros heard = 37 * 65536LL * 1000000 / 1193180;
      EXPECT_NEAR(static_cast<double>(platform.now()), static_cast<double>(heard + kOpen), 1.0)
          << "the tone goes on after No for what was left of it";
      EXPECT_EQ(platform.tones()[0].end, platform.now());
      break;
    }
    case Where::PlayToEndSample:
      G_PLAYSOUND("SAM\\LANG.WAV", 0);
      // One second heard, two seconds held, one second left: the call returns at 4 s.
      EXPECT_EQ(platform.now(), 2 * kSecond + kOpen) << "the sample goes on after No for what was left of it";
      ASSERT_EQ(platform.samples().size(), 1u);
      EXPECT_EQ(platform.samples()[0].end, platform.now());
      break;
    case Where::Drawing: {
      // A change a frame for two seconds, like the tunnel's rings.
      const std::int64_t frames_before = services().pacer.frames_shown();
      for (std::int16_t i = 0; i < 120; ++i) G_PBOX(i, i, static_cast<std::int16_t>(639 - i), 479);
      // Pushes out the last pending change so that the frame count is complete.
      services().pacer.flush();
      EXPECT_EQ(services().pacer.frames_shown() - frames_before, 120 + 2) << "every ring, and the box came and went";
      break;
    }
    case Where::KeyWait:
      // The G_KEYGET below is itself the wait under test.
      break;
  }
  if (c.where == Where::Tone || c.where == Where::PlayToEndSample) {
    // Quiet while the question was open, from the moment it showed.
    ASSERT_EQ(platform.holds().size(), 1u);
    EXPECT_EQ(platform.holds()[0].start, kBreakAt);
    EXPECT_EQ(platform.holds()[0].end, kAnswerAt);
  }

  // After a pause this call is the break test that asks. In every case the 'n' must be used up by
  // the question, so the first key returned is the 'k' at 50 s.
  EXPECT_EQ(G_KEYGET(), kNextKeyWord);
  EXPECT_EQ(platform.now(), kNextKeyAt);

  const std::vector<AlertRecord> asked = stop_questions();
  // Exactly one, even when the key was held or when the wait and the key read could both have
  // asked.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_GE(asked[0].shown_at, kBreakAt);
  EXPECT_LE(asked[0].shown_at, kBreakAt + kSecond / 2);
  EXPECT_EQ(asked[0].answered_at, kAnswerAt);
  EXPECT_EQ(asked[0].answer, 2);
  // A request left set would bring the question up again at the next break test.
  EXPECT_FALSE(event_state().break_request);
}

constexpr BreakCase kBreakCases[] = {
    {Where::Pause, How::Tap},
    {Where::Pause, How::Held},
    {Where::Pause, How::Close},
    {Where::Tone, How::Tap},
    {Where::Tone, How::Held},
    {Where::Tone, How::Close},
    {Where::PlayToEndSample, How::Tap},
    {Where::PlayToEndSample, How::Held},
    {Where::PlayToEndSample, How::Close},
    {Where::Drawing, How::Tap},
    {Where::Drawing, How::Held},
    {Where::Drawing, How::Close},
    {Where::KeyWait, How::Tap},
    {Where::KeyWait, How::Held},
    {Where::KeyWait, How::Close},
};
// Gives suffixes such as "PauseTap"; GoogleTest needs them unique and free of spaces and
// punctuation.
std::string case_name(const ::testing::TestParamInfo<BreakCase>& info) {
  return std::string(name(info.param.where)) + name(info.param.how);
}
INSTANTIATE_TEST_SUITE_P(WhereAndHow, BreakArrivesTest, ::testing::ValuesIn(kBreakCases), case_name);

TEST_F(WayOutTest, PollsAskToo) {
  // The induction polls for keys rather than waiting for them.
  platform.close_at(kBreakAt);
  G_PAUSE(100);
  platform.push_at(kAnswerAt, typed('n'));
  // The poll asks, waits for the 'n' and returns empty, since that key belonged to the question.
  EXPECT_EQ(G_INKEYSTR(), "");
  EXPECT_EQ(stop_questions().size(), 1u);
  EXPECT_EQ(G_INKEYSTR(), "");
  EXPECT_EQ(stop_questions().size(), 1u) << "asked once";
}

TEST_F(WayOutTest, ABoxThatIsOpenIgnoresACloseAndItsOwnBreakKey) {
  for (const How how : {How::Close, How::Tap}) {
    // The clock runs on between the two rounds, so each round's times count from its own start.
    const Micros start = platform.now();
    break_at(how, start + kBreakAt);
    platform.push_at(start + kAnswerAt, testing::keys::kEnter);
    EXPECT_EQ(G_ALERT(2, "Frage", 1, "JA|NEIN"), 1) << how;
    platform.push_at(start + kNextKeyAt, letter('k'));
    // A break remembered by the box would show up here as "Stop ?", because reading a key tests
    // for breaks.
    EXPECT_EQ(G_KEYGET(), kNextKeyWord) << how;
    EXPECT_EQ(platform.now(), start + kNextKeyAt) << how;
    EXPECT_TRUE(stop_questions().empty()) << how;
  }
}

TEST_F(WayOutTest, ACloseBeforeAnAlertIsAskedAboutAfterIt) {
  platform.close_at(kBreakAt);
  G_PAUSE(100);
  // Answers the box as soon as it reads, well before the 'n' is queued, so the two answers cannot
  // be mixed up.
  platform.push_on_read(testing::keys::kEnter);
  G_ALERT(2, "Frage", 1, "JA|NEIN");
  // The box neither asks about the earlier close nor discards it; the poll below finds it still
  // pending.
  EXPECT_TRUE(stop_questions().empty());
  platform.push_at(kAnswerAt, typed('n'));
  EXPECT_EQ(G_INKEYSTR(), "");
  EXPECT_EQ(stop_questions().size(), 1u);
}

}  // namespace
}  // namespace somnara
