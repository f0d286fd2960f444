// The SDL platform's input on SDL's dummy video driver: keys as scan code,
// virtual key and Windows-1252 character, the break key and the window's
// close, mouse positions through the scaling, and waits that end on input.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "backends/sdl/sdl_platform.h"
#include "support/sdl_events.h"

namespace somnara {
namespace {

using testing::push_sdl_key_down;
using testing::push_sdl_text;
using testing::sdl_key;

// Feeds made-up SDL events to a real SDL platform and checks what its input and clock make of
// them. A test calls open(), pushes events through the helpers, and then drains the queue with
// events() or watches how a wait ends. The platform pointer is the fixture's only state and is
// null until open(). Keys and mouse positions are checked from tables, row by row. The timed tests
// give a wait a deadline of seconds and expect it to end long before, so that a slow machine does
// not fail them.
class SdlInputTest : public ::testing::Test {
 protected:
  // The last argument 0 keeps a driver that the environment already names.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
  static SdlOptions windowed(int w = 640, int h = 480) {
    SdlOptions o;
    o.fullscreen = false;
    o.window_width = w;
    o.window_height = h;
    return o;
  }
  // The new platform is made before the assignment frees the old one, and a second one alongside a
  // living one throws. Reset platform before opening again.
  void open(const SdlOptions& options = windowed()) { platform = make_sdl_platform(options); }
  // Takes the events out of the queue, so a second call returns only what has come since.
  std::vector<Event> events() {
    std::vector<Event> all;
    while (std::optional<Event> e = platform->input().take_event()) all.push_back(*e);
    return all;
  }

  std::unique_ptr<Platform> platform;
};

// The scan code follows the key's position and the virtual key follows the layout's symbol: the Y
// key typing z gives scan 21, as on the US layout, but vk 0x5A, which is Z.
struct KeyCase {
  const char* name;
  const char* position;
  std::uint8_t mods;
  int symbol;        // the layout's symbol, 0 for the US one
  const char* text;  // what the layout typed, nullptr for nothing
  std::uint16_t scan, vk;
  // The Windows-1252 byte, 0 for a key without a character. The euro sign arrives as UTF-8 E2 82
  // AC, which is U+20AC, and becomes 0x80; Ctrl+C gives 3, the letter's place in the alphabet.
  std::uint8_t ch;
};

const KeyCase kKeyCases[] = {
    {"letter", "A", 0, 0, "a", 30, 0x41, 'a'},
    {"shifted letter", "B", kShift, 0, "B", 48, 0x42, 'B'},
    {"German umlaut", ";", 0, 0xF6, "\xC3\xB6", 39, 0xBA, 0xF6},
    {"German Z on the Y key", "Y", 0, 'z', "z", 21, 0x5A, 'z'},
    {"euro sign is 0x80, not Latin-1", "E", kCtrl | kAlt, 0, "\xE2\x82\xAC", 18, 0x45, 0x80},
    {"digit", "7", 0, 0, "7", 8, 0x37, '7'},
    {"space", "Space", 0, 0, " ", 57, 0x20, ' '},
    {"Enter gives 13 without text", "Return", 0, 0, nullptr, 28, 0x0D, 13},
    {"keypad Enter", "Keypad Enter", 0, 0, nullptr, 28, 0x0D, 13},
    {"Esc", "Escape", 0, 0, nullptr, 1, 0x1B, 27},
    {"Tab", "Tab", 0, 0, nullptr, 15, 0x09, 9},
    {"Shift+Tab", "Tab", kShift, 0, nullptr, 15, 0x09, 9},
    {"Backspace", "Backspace", 0, 0, nullptr, 14, 0x08, 8},
    {"Ctrl+letter", "C", kCtrl, 0, nullptr, 46, 0x43, 3},
    {"Ctrl+Z", "Z", kCtrl, 0, nullptr, 44, 0x5A, 26},
    {"F1", "F1", 0, 0, nullptr, 59, 0x70, 0},
    {"F12", "F12", 0, 0, nullptr, 88, 0x7B, 0},
    {"Home", "Home", 0, 0, nullptr, 71, 0x24, 0},
    {"Page Down", "PageDown", 0, 0, nullptr, 81, 0x22, 0},
    {"Up", "Up", 0, 0, nullptr, 72, 0x26, 0},
    {"Insert", "Insert", 0, 0, nullptr, 82, 0x2D, 0},
    {"Delete", "Delete", 0, 0, nullptr, 83, 0x2E, 0},
    {"Ctrl+Pause is Break", "Pause", kCtrl, 0, nullptr, 70, 0x03, 0},
    {"Pause alone", "Pause", 0, 0, nullptr, 69, 0x13, 0},
    {"Shift alone", "Left Shift", kShift, 0, nullptr, 42, 0x10, 0},
};

TEST_F(SdlInputTest, EachKeyPressIsOneEventWithScanCodeVirtualKeyAndCharacter) {
  open();
  for (const KeyCase& c : kKeyCases) {
    push_sdl_key_down(sdl_key(c.position, c.mods, c.symbol));
    // The text comes after its key press, and the two must merge: one event carries the key's
    // codes and the text's character.
    if (c.text != nullptr) push_sdl_text(c.text);
    const std::vector<Event> got = events();
    // Must be an ASSERT, because got[0] is read next. A wrong count therefore ends the test and
    // the rows after it are not tried.
    ASSERT_EQ(got.size(), 1u) << c.name;
    EXPECT_EQ(got[0].kind, EventKind::Key) << c.name;
    EXPECT_EQ(got[0].scan, c.scan) << c.name;
    EXPECT_EQ(got[0].vk, c.vk) << c.name;
    EXPECT_EQ(got[0].ch, c.ch) << c.name;
    EXPECT_EQ(got[0].mods, c.mods) << c.name;
  }
}

// Eight pushes give five events: a, Enter, the umlaut, the accent and x. Both characters of the
// uncombined accent carry the scan code of the key pressed before them.
TEST_F(SdlInputTest, KeysKeepTheirOrderAndTextWithoutAKeyStillArrives) {
  open();
  push_sdl_key_down(sdl_key("A"));
  push_sdl_text("a");
  push_sdl_key_down(sdl_key("Return"));
  push_sdl_text("\xC3\xA4");  // from an input method: Enter types no text
  push_sdl_key_down(sdl_key("=", 0, 0xB4));
  push_sdl_text("\xC2\xB4x");     // a dead accent that did not combine: two characters
  push_sdl_text("\xE2\x98\x83");  // a snowman: not in Windows-1252, dropped
  const std::vector<Event> got = events();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].ch, 'a');
  EXPECT_EQ(got[1].ch, 13);
  EXPECT_EQ(got[2].ch, 0xE4);
  // Enter already has its character 13, so the umlaut belongs to no key and comes as an event of
  // its own with scan code 0.
  EXPECT_EQ(got[2].scan, 0);
  EXPECT_EQ(got[3].ch, 0xB4);
  EXPECT_EQ(got[4].ch, 'x');
  // Here 13 is the scan code of the "=" key, not the character 13 that Enter gave above.
  EXPECT_EQ(got[3].scan, 13);
  EXPECT_EQ(got[4].scan, 13);
}

TEST_F(SdlInputTest, AltEnterIsNeverAKey) {
  open();
  push_sdl_key_down(sdl_key("Return", kAlt));
  push_sdl_key_down(sdl_key("Return", kAlt), true);
  push_sdl_key_down(sdl_key("Return", kAlt));  // and back
  EXPECT_TRUE(events().empty());
}

// Looking clears the latch, hence true and then false for one press. The latch is separate from
// the queue: neither look removes the key event.
TEST_F(SdlInputTest, CtrlPauseIsLatchedUntilTheNextLook) {
  open();
  EXPECT_FALSE(platform->input().take_break_key());
  push_sdl_key_down(sdl_key("Pause", kCtrl));
  EXPECT_TRUE(platform->input().take_break_key());
  EXPECT_FALSE(platform->input().take_break_key());
  ASSERT_EQ(events().size(), 1u);  // and it is a key as well
}

TEST_F(SdlInputTest, ClosingTheWindowIsAQuitEventThatEndsABreakableSleep) {
  open();
  testing::push_sdl_quit();
  const Micros start = platform->clock().now();
  // The close is already queued when the sleep begins, so the sleep has to notice waiting events
  // too, not only new ones. Times are in microseconds: a deadline of 5 s, of which less than 1 s
  // may pass.
  EXPECT_TRUE(platform->input().sleep_until_break(start + 5000000));
  EXPECT_LT(platform->clock().now() - start, 1000000);
  // Not a break key: the services decide what a close means.
  EXPECT_FALSE(platform->input().take_break_key());
  // The sleep reports the close but leaves it in the queue, where the Quit event must still come
  // first.
  const std::vector<Event> queued = events();
  ASSERT_FALSE(queued.empty());
  EXPECT_EQ(queued[0].kind, EventKind::Quit);
}

// In "twice, bars" the window x is 60 + 200 + 1 = 261; less the bar of 60 and halved that is
// 100.5, so 100. The added 1 picks the second window pixel of a doubled one, which shows that
// positions round down. At 1.6 times, 1023 / 1.6 = 639.4 still gives 639, the last column.
struct MouseCase {
  const char* name;
  int window_w, window_h;
  int wx, wy;  // in the window
  int x, y;    // on the virtual screen
  ScaleMode mode = ScaleMode::sharp;
};

// 1400 x 1000 holds the screen twice: 1280 x 960 with bars of 60 and 20.
// 1000 x 600 holds it 1.25 times: 800 x 600 with bars of 100 left and right.
const MouseCase kMouseCases[] = {
    {"one to one", 640, 480, 123, 456, 123, 456},
    {"twice, bars", 1400, 1000, 60 + 2 * 100 + 1, 20 + 2 * 50 + 1, 100, 50},
    {"twice, bottom right", 1400, 1000, 60 + 2 * 639 + 1, 20 + 2 * 479 + 1, 639, 479},
    {"1.25 times, bars", 1000, 600, 100 + 500, 300, 400, 240},
    {"1.25 times, left edge", 1000, 600, 100, 0, 0, 0},
    // 1366 x 768 holds it 1.6 times: 1024 x 768 with bars of 171; whole
    // steps leave it one to one with bars of 363 and 144.
    {"1.6 times", 1366, 768, 171 + 160, 481, 100, 300},
    {"1.6 times, bottom right", 1366, 768, 171 + 1023, 767, 639, 479},
    {"whole steps only", 1366, 768, 363 + 100, 144 + 300, 100, 300, ScaleMode::integer},
};

TEST_F(SdlInputTest, MousePositionsAreOnTheVirtualScreen) {
  for (const MouseCase& c : kMouseCases) {
    SdlOptions options = windowed(c.window_w, c.window_h);
    options.scale = c.mode;
    open(options);
    testing::push_sdl_mouse_button(1, true, c.wx, c.wy);
    testing::push_sdl_mouse_button(3, true, c.wx, c.wy);  // not the left button: ignored
    testing::push_sdl_mouse_button(1, false, c.wx, c.wy);
    const std::vector<Event> got = events();
    // Three pushes, two events: the press of button 3 leaves no trace between the left button's
    // down and up.
    ASSERT_EQ(got.size(), 2u) << c.name;
    EXPECT_EQ(got[0].kind, EventKind::MouseDown) << c.name;
    EXPECT_EQ(got[1].kind, EventKind::MouseUp) << c.name;
    EXPECT_EQ(got[0].x, c.x) << c.name;
    EXPECT_EQ(got[0].y, c.y) << c.name;
    // Without this the next row's open() would throw, as the old platform would still be alive.
    platform.reset();
  }
}

// The key press ends the run of motions. The first three become one move to 40, 50, and the fourth
// stays a move of its own after the key, so order is kept across the merging.
TEST_F(SdlInputTest, MotionInARowIsOneMoveToWhereItEnded) {
  open();
  testing::push_sdl_mouse_motion(10, 10);
  testing::push_sdl_mouse_motion(20, 30);
  testing::push_sdl_mouse_motion(40, 50);
  push_sdl_key_down(sdl_key("A"));
  testing::push_sdl_mouse_motion(60, 70);
  const std::vector<Event> got = events();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].kind, EventKind::MouseMove);
  EXPECT_EQ(got[0].x, 40);
  EXPECT_EQ(got[0].y, 50);
  EXPECT_EQ(got[2].x, 60);
}

TEST_F(SdlInputTest, WaitingForAnEventEndsWhenOneArrives) {
  open();
  const Micros start = platform->clock().now();
  // The push comes from another thread some 30 ms into the wait, so the wait has to be woken and
  // cannot just find the event at its start.
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    push_sdl_key_down(sdl_key("A"));
  });
  platform->clock().wait_event_until(start + 5000000);
  // Joining first makes sure the key has been pushed before the queue is read, even if some other
  // event ended the wait early. For the same reason the check looks for a key among all events.
  typist.join();
  EXPECT_LT(platform->clock().now() - start, 2000000);
  const std::vector<Event> queued = events();
  EXPECT_TRUE(std::any_of(queued.begin(), queued.end(), [](const Event& e) { return e.kind == EventKind::Key; }));
}

// The opposite of the event wait: a key already queued neither shortens the sleep of 30 ms nor
// gets lost in it.
TEST_F(SdlInputTest, SleepingKeepsEventsForLater) {
  open();
  push_sdl_key_down(sdl_key("A"));
  const Micros until = platform->clock().now() + 30000;
  platform->clock().sleep_until(until);
  EXPECT_GE(platform->clock().now(), until);
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(SdlInputTest, SleepUntilBreakEndsAtTheBreakKey) {
  open();
  const Micros start = platform->clock().now();
  std::thread user([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    push_sdl_key_down(sdl_key("Pause", kCtrl));
  });
  EXPECT_TRUE(platform->input().sleep_until_break(start + 5000000));
  user.join();
  EXPECT_LT(platform->clock().now() - start, 2000000);
  // The first sleep used up the break, so this one runs its full millisecond and returns false,
  // although nobody has drained the queue in between.
  EXPECT_FALSE(platform->input().sleep_until_break(platform->clock().now() + 1000));
}

// The refused second attempt must leave the first platform's claim intact, and destroying that
// platform must release it so that open() works again.
TEST_F(SdlInputTest, OnlyOnePlatformAtATime) {
  open();
  EXPECT_THROW(make_sdl_platform(windowed()), std::runtime_error);
  platform.reset();
  EXPECT_NO_THROW(open());
}

}  // namespace
}  // namespace somnara
