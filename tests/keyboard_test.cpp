// Key buffer order, when events are processed, the idle timeout, the focus
// rule, pauses and Ctrl+Break.
#include <gtest/gtest.h>

#include "services/input/events.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "support/keys.h"
#include "support/temp_dir.h"

namespace somnara {
namespace {

constexpr Micros kSecond = 1000000;

using testing::keys::letter;

class KeyboardTest : public testing::HeadlessTest {
 protected:
  void SetUp() override { G_OPENW6(1, 0, 0, 640, 480, 0); }
  // Polls until a key comes or n polls were made.
  std::string poll(int n = 10) {
    for (int i = 0; i < n; ++i) {
      std::string k = G_INKEYSTR();
      if (!k.empty()) return k;
    }
    return {};
  }
};

TEST_F(KeyboardTest, FirstPollOnlyTakesTheEventTheSecondGetsTheKey) {
  platform.push_now(letter('a'));
  EXPECT_EQ(G_INKEYSTR(), "");
  EXPECT_EQ(G_INKEYSTR(), "a");
  EXPECT_EQ(G_INKEYSTR(), "");
}

TEST_F(KeyboardTest, PollsTakeOneWaitingKeyEventAtATime) {
  platform.push_now(letter('a'));
  platform.push_now(letter('b'));
  // A read only looks at the next event when the buffer is empty, so keys
  // that wait as events come out in the order they were typed.
  EXPECT_EQ(G_INKEYSTR(), "");
  EXPECT_EQ(G_INKEYSTR(), "a");
  EXPECT_EQ(G_INKEYSTR(), "");
  EXPECT_EQ(G_INKEYSTR(), "b");
}

TEST_F(KeyboardTest, KeysStoredTogetherComeOutNewestFirst) {
  platform.push_now(letter('a'));
  platform.push_now(letter('b'));
  process_all_events();
  EXPECT_EQ(G_INKEYSTR(), "b");
  EXPECT_EQ(G_INKEYSTR(), "a");
}

TEST_F(KeyboardTest, FullBufferDropsTheNewestKeys) {
  // Fifty different keys stored before the program reads any: the fiftieth
  // finds the buffer full.
  auto key = [](int i) { return static_cast<char>('0' + i); };
  for (int i = 0; i < 50; ++i) platform.push_now(letter(key(i)));
  process_all_events();
  EXPECT_EQ(event_state().keys.size(), 49);
  for (int i = 48; i >= 0; --i) EXPECT_EQ(G_INKEYSTR(), std::string(1, key(i))) << "key " << i;
  EXPECT_EQ(G_INKEYSTR(), "");
  EXPECT_EQ(G_INKEYSTR(), "");
}

TEST_F(KeyboardTest, KeyWordsAndSpecialKeys) {
  struct Case {
    Event key;
    std::int32_t word;
    std::string inkey;
  };
  const Case cases[] = {
      {testing::keys::kEscape, 283, "\x1B"},
      {Event::key(28, 0x0D, 13), 28 * 256 + 13, "\r"},
      {Event::key(72, 0x26, 0), 72 * 256 + 0x26, std::string{'\x26', '\x48'}},           // Up
      {Event::key(59, 0x70, 0), 59 * 256 + 0x70, std::string{'\x70', '\x3B'}},           // F1
      {Event::key(26, 0xBA, static_cast<std::uint8_t>(0xFC)), 26 * 256 + 0xFC, "\xFC"},  // ü
  };
  for (const Case& c : cases) {
    platform.push_now(c.key);
    EXPECT_EQ(G_KEYGET(), c.word);
    platform.push_now(c.key);
    EXPECT_EQ(poll(), c.inkey);
  }
  // Shift alone is not stored.
  platform.push_now(Event::key(42, 0x10, 0));
  platform.push_now(letter('x'));
  EXPECT_EQ(G_KEYGET(), 30 * 256 + 'x');
  EXPECT_EQ(event_state().keys.size(), 0);
}

TEST_F(KeyboardTest, KeysTypedDuringAPauseAreReadAfterIt) {
  platform.push_at(platform.now() + kSecond / 2, letter('q'));
  G_PAUSE(18);
  EXPECT_EQ(platform.now(), 18 * 55000);
  EXPECT_EQ(poll(), "q");
}

struct BlockingWait {
  const char* name;
  void (*wait)();
};

// A pause, a tone and a sample played to its end all hold the program for
// about a second; a key typed meanwhile is neither lost nor taken in: the
// first read after the wait takes its event, the second returns it.
TEST_F(KeyboardTest, KeysTypedDuringAWaitStayQueuedUntilTheNextReads) {
  testing::TempDir dir;
  dir.write_wav("SAM/LANG.WAV", 1000);
  services().working_dir = dir.path();
  const BlockingWait waits[] = {
      {"pause", [] { G_PAUSE(18); }},
      {"tone", [] { G_SOUND(500, 18); }},
      {"sample to its end", [] { G_PLAYSOUND("SAM\\LANG.WAV", 0); }},
  };
  for (const BlockingWait& w : waits) {
    SCOPED_TRACE(w.name);
    const Micros typed = platform.now() + kSecond / 2;
    platform.push_at(typed, letter('q'));
    w.wait();
    ASSERT_GT(platform.now(), typed);
    EXPECT_TRUE(event_state().keys.empty());
    EXPECT_EQ(G_INKEYSTR(), "");
    EXPECT_EQ(G_INKEYSTR(), "q");
    EXPECT_EQ(G_INKEYSTR(), "");
  }
}

TEST_F(KeyboardTest, KeyGetTimesOutAfterHundredSecondsAndThenAtOnce) {
  const Micros start = platform.now();
  EXPECT_EQ(G_KEYGET(), 0);
  EXPECT_GT(platform.now() - start, 100 * kSecond);
  EXPECT_LT(platform.now() - start, 101 * kSecond);
  const Micros second = platform.now();
  EXPECT_EQ(G_KEYGET(), 0);
  EXPECT_EQ(platform.now(), second);
  // A mouse move is an event too: the clock starts again.
  platform.push_now(Event::mouse(EventKind::MouseMove, 5, 5));
  platform.push_at(platform.now() + 50 * kSecond, letter('k'));
  EXPECT_EQ(G_KEYGET(), 30 * 256 + 'k');
}

TEST_F(KeyboardTest, KeyGetWithoutFocusReturnsZero) {
  platform.set_focus(false);
  EXPECT_EQ(G_KEYGET(), 0);
  EXPECT_LT(platform.now(), kSecond);
}

TEST_F(KeyboardTest, CtrlBreakEndsAPauseAtOnceAndIsKeptForTheNextBreakTest) {
  platform.press_break_at(2 * kSecond);
  G_PAUSE(182);
  EXPECT_EQ(platform.now(), 2 * kSecond);
  EXPECT_TRUE(event_state().break_request);
  // Only a new break ends the next pause early; the request waits for the
  // next keyboard read to ask about it.
  G_PAUSE(18);
  EXPECT_EQ(platform.now(), 2 * kSecond + 18 * 55000);
  EXPECT_TRUE(event_state().break_request);
}

TEST_F(KeyboardTest, PauseZeroReturnsAtOnce) {
  G_PAUSE(0);
  EXPECT_EQ(platform.now(), 0);
}

TEST_F(KeyboardTest, PauseShowsAPendingChangeAtItsFrame) {
  G_PBOX(0, 0, 10, 10);
  const auto frames_before = platform.frames().size();
  G_PAUSE(1);
  ASSERT_EQ(platform.frames().size(), frames_before + 1);
  EXPECT_EQ(platform.frames().back().time, Pacer::frame_start(Pacer::frame_after(platform.frames().back().time - 1)));
}

TEST_F(KeyboardTest, BreakTestNoGoesOnYesEnds) {
  // Esc answers No, so the program goes on.
  platform.press_break_at(kSecond);
  G_PAUSE(36);
  platform.push_at(2 * kSecond, testing::keys::kEscape);
  EXPECT_EQ(G_INKEYSTR(), "");
  ASSERT_EQ(platform.alerts().size(), 1u);
  EXPECT_EQ(platform.alerts()[0].text, "Stop ?");
  EXPECT_EQ(platform.alerts()[0].answer, 2);
  EXPECT_FALSE(event_state().break_request);

  // J answers Ja: the run-time error box, then the end with -128's low byte.
  platform.press_break_at(platform.now() + kSecond);
  G_PAUSE(36);
  platform.push_at(platform.now() + kSecond, testing::keys::typed('j'));
  platform.push_at(platform.now() + 2 * kSecond, testing::keys::kEnter);
  try {
    G_INKEYSTR();
    ADD_FAILURE() << "went on after Ja";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 128);
  }
  ASSERT_EQ(platform.alerts().size(), 3u);
  EXPECT_EQ(platform.alerts()[1].text, "Stop ?");
  EXPECT_EQ(platform.alerts()[1].answer, 1);
  EXPECT_EQ(platform.alerts()[2].text, "SOMNARUN Runtime Error -128");
}

TEST_F(KeyboardTest, MouseEventsAreDiscardedByKeyboardReads) {
  platform.push_now(Event::mouse(EventKind::MouseDown, 10, 10));
  platform.push_now(Event::mouse(EventKind::MouseUp, 10, 10));
  platform.push_now(letter('m'));
  EXPECT_EQ(poll(), "m");
  EXPECT_TRUE(event_state().pending.empty());
}

}  // namespace
}  // namespace somnara
