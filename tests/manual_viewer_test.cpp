// The manual viewer on its own: pages of 19 lines, the end marker, Esc at a
// page break, long lines, a missing manual and one without its marker. Each
// page is compared with window 3 printed afresh with the lines it should
// hold.
#include <gtest/gtest.h>

#include "closing/manual_viewer.h"
#include "main/globals.h"
#include "main/own_texts.h"
#include "services/runtime.h"
#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace somnara {
namespace {

// Printed by the viewer just above the final prompt, whether the manual is missing, its marker was
// reached or Esc was pressed.
const std::string kEndLine =
    " -----------------------------------------------  ENDE ----------------------------------------------";
const std::string kPagePrompt = "  <<  Taste  >>";
// One blank more than kPagePrompt. Pages are compared pixel by pixel, so swapping the two prompts
// makes a test fail.
const std::string kFinalPrompt = "   <<  Taste  >>";

// Both ends count: numbered(1, 19) gives 19 lines and numbered(38, 38) gives one. The umlaut is a
// single byte, \xFC, not UTF-8.
std::vector<std::string> numbered(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i)
    v.push_back("Zeile " + std::to_string(i) + " des Handbuchs: Entspannung f\xFCr alle.");
  return v;
}

// How a page shows file lines: after three blanks.
std::vector<std::string> shown(const std::vector<std::string>& lines) {
  std::vector<std::string> v;
  for (const std::string& l : lines) v.push_back("   " + l);
  return v;
}

// Lets a page be written as a sum of its parts. The first operand is taken by value, so it can be
// extended and returned without touching the caller's vector. A bare braced list cannot be an
// operand, which is why the tests spell out the vector type.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Has to match the G_OPENW6 call for window 3 in expected_page. It covers x 20 to 619 and y 20 to
// 439; x1 and y1 themselves lie outside.
Rect manual_window_rect() { return Rect::xywh(20, 20, 600, 420); }

// Window 3 freshly opened and titled, with these lines printed one after the
// other from its top left corner.
Framebuffer expected_page(const std::vector<std::string>& lines) {
  // A second platform with its own services, so printing the expected page leaves the screen under
  // test alone. The Esc test runs the viewer again after calling this, so the fixture's services
  // must be back in force once the scope ends.
  HeadlessPlatform p;
  ServicesScope scope(p, p);
  G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  G_OPENW6(3, 20, 20, 600, 420, 10000);
  G_TITLEW(3, std::string(kVersionLine) + "   HANDBUCH     Abbruch=ESC");
  for (const std::string& l : lines) G_PRCSTRCR0(l);
  return scope.services().screen;
}

::testing::AssertionResult same_window(const Framebuffer& actual, const Framebuffer& expected) {
  const Rect r = manual_window_rect();
  int differing = 0, first_x = -1, first_y = -1;
  // Scans row by row. The counter is reached only for a pixel that differs, and its old value is 0
  // just once, so the first position is kept while the count goes on.
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x)
      if (actual.at(x, y) != expected.at(x, y) && differing++ == 0) {
        first_x = x;
        first_y = y;
      }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << first_x << ", " << first_y
                                       << ")";
}

class ManualViewerTest : public ::testing::Test {
 protected:
  ManualViewerTest() : scope(platform, platform) {}
  void SetUp() override {
    platform.set_strict_order(true);
    // The tests look at the screen stored with each read after the viewer has gone on or closed
    // its window.
    platform.set_keep_screens(true);
    reset_globals();
    scope.services().working_dir = dir.path();
    // The same text that expected_page puts in its title, since the title bar is part of the
    // compared area.
    X_VERSION = std::string(kVersionLine);
    // Window 1 lies under the viewer, and expect_closed_and_black wants it current again
    // afterwards. D_X1 and D_Y1 take their values from its size.
    G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
    const WinRect r = G_GETWINRECT(1);
    D_X1 = r.width;
    D_Y1 = r.height;
  }
  void write_manual(const std::vector<std::string>& lines) { testing::write_manual(dir, lines); }
  // Queues each key as a separate answer to one KeyGet read, in order, so a test gives one key for
  // each prompt it expects.
  void keys(std::initializer_list<Event> ks) {
    for (const Event& k : ks) platform.answer(ReadPoint::KeyGet, {k});
  }
  // Runs the viewer; the exit code when it ended the program, else -1.
  int view() {
    // Only ProgramExit is turned into a result. Any other exception goes on to the test framework
    // and fails the test.
    try {
      P_HANDBUCH();
    } catch (const ProgramExit& e) {
      return e.code;
    }
    return -1;
  }
  // The pointers lead into the platform's own list of reads. After another run of the viewer call
  // this again, as the Esc test does, instead of using an earlier result.
  std::vector<const HeadlessPlatform::Read*> pages() const {
    std::vector<const HeadlessPlatform::Read*> v;
    for (const auto& r : platform.reads())
      if (r.at == ReadPoint::KeyGet) v.push_back(&r);
    return v;
  }
  void expect_closed_and_black() {
    EXPECT_EQ(services().windows.find(3), nullptr);
    ASSERT_NE(services().windows.current(), nullptr);
    EXPECT_EQ(services().windows.current()->number, 1);
    // The first three points lie where window 3 was, (619, 439) being its last pixel; (630, 470)
    // lies outside it.
    for (auto [x, y] : {std::pair{25, 25}, {300, 200}, {619, 439}, {630, 470}})
      EXPECT_EQ(services().screen.at(x, y), kBlack);
  }
  Services& services() { return scope.services(); }

  // Members are built in this order and destroyed in reverse: scope refers to platform, so
  // platform has to come first.
  HeadlessPlatform platform;
  ServicesScope scope;
  testing::TempDir dir;
};

TEST_F(ManualViewerTest, MissingManualExplainsWhereItComesFrom) {
  // No manual is written, so the working directory is empty. The help text starts after one blank,
  // not the three used for file lines, so shown() is not applied.
  keys({testing::keys::kEnter});
  EXPECT_EQ(view(), -1);
  const auto p = pages();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(same_window(
      p[0]->screen,
      expected_page({"", " Das Handbuch wurde nicht gefunden. Es mu\xDF im gleichen Verzeichnis",
                     " wie das Programm Somnara stehen.", "",
                     " Sollte das Handbuch fehlen, k\xF6nnen Sie sich an den Autor wenden.", "",
                     " Senden Sie eine formatierte Diskette und 5.-DM ( Geld / Briefmarken )",
                     " an:", std::string(kManualAddressLine),
                     " Sie erhalten gleichzeitig die neuste Version von Somnara.", kEndLine, kFinalPrompt})));
  expect_closed_and_black();
}

TEST_F(ManualViewerTest, MarkerOnTheFirstLineEndsAtOnceAndIsShownWhole) {
  // The marker counts in the middle of a line too. Its line is still printed, and the one after it
  // is not.
  write_manual({"Ende *** der Anleitung", "nie gezeigt"});
  keys({testing::keys::kEscape});  // any key closes at the end, Esc too
  EXPECT_EQ(view(), -1);
  const auto p = pages();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(same_window(p[0]->screen, expected_page({" ", "   Ende *** der Anleitung", kEndLine, kFinalPrompt})));
  expect_closed_and_black();
}

TEST_F(ManualViewerTest, NineteenLinesFillAPageAndTheMarkerStartsTheNext) {
  write_manual(numbered(1, 19) + std::vector<std::string>{"***"});
  keys({testing::keys::kSpace, testing::keys::kEnter});
  EXPECT_EQ(view(), -1);
  const auto p = pages();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(same_window(p[0]->screen, expected_page(std::vector<std::string>{" "} + shown(numbered(1, 19)) +
                                                      std::vector<std::string>{kPagePrompt})));
  EXPECT_TRUE(same_window(p[1]->screen, expected_page({" ", "   ***", kEndLine, kFinalPrompt})));
  expect_closed_and_black();
}

TEST_F(ManualViewerTest, EscAtAPageBreakRepeatsTheLastLineAndEnds) {
  write_manual(numbered(1, 45) + std::vector<std::string>{"***"});
  keys({testing::keys::kEnter, testing::keys::kEscape, testing::keys::kEscape});
  EXPECT_EQ(view(), -1);
  const auto p = pages();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(same_window(p[1]->screen, expected_page(std::vector<std::string>{" "} + shown(numbered(20, 38)) +
                                                      std::vector<std::string>{kPagePrompt})));
  EXPECT_TRUE(same_window(p[2]->screen, expected_page(std::vector<std::string>{" "} + shown(numbered(20, 38)) +
                                                      std::vector<std::string>{kPagePrompt} + shown(numbered(38, 38)) +
                                                      std::vector<std::string>{kEndLine, kFinalPrompt})));
  expect_closed_and_black();
  // The file was closed: the manual opens again from its first line.
  keys({testing::keys::kEscape, testing::keys::kEscape});
  EXPECT_EQ(view(), -1);
  ASSERT_EQ(pages().size(), 5u);
  // Three reads came from the first run, so index 3 is the first page of the second.
  EXPECT_TRUE(same_window(pages()[3]->screen, expected_page(std::vector<std::string>{" "} + shown(numbered(1, 19)) +
                                                            std::vector<std::string>{kPagePrompt})));
}

TEST_F(ManualViewerTest, LineLongerThanTheLineBufferComesInPiecesThatCountAsLines) {
  std::string long_line;
  // The loop overshoots and resize cuts to exactly 300 characters. The numbered words make a piece
  // cut at the wrong place show.
  for (int i = 0; long_line.size() < 300; ++i) long_line += "Wort" + std::to_string(i) + " ";
  long_line.resize(300);
  write_manual(numbered(1, 17) + std::vector<std::string>{long_line} + numbered(18, 20) +
               std::vector<std::string>{"***"});
  keys({testing::keys::kEnter, testing::keys::kEnter});
  EXPECT_EQ(view(), -1);
  const auto p = pages();
  ASSERT_EQ(p.size(), 2u);
  const std::vector<std::string> pieces = {long_line.substr(0, 256), long_line.substr(256)};
  EXPECT_TRUE(same_window(p[0]->screen, expected_page(std::vector<std::string>{" "} + shown(numbered(1, 17)) +
                                                      shown(pieces) + std::vector<std::string>{kPagePrompt})));
  EXPECT_TRUE(same_window(p[1]->screen, expected_page(std::vector<std::string>{" "} + shown(numbered(18, 20)) +
                                                      std::vector<std::string>{"   ***", kEndLine, kFinalPrompt})));
}

TEST_F(ManualViewerTest, ManualWithoutMarkerEndsInTheErrorBox) {
  // Five lines do not fill a page, so no key is asked for before the viewer runs past the end of
  // the file and stops with error 62.
  write_manual(numbered(1, 5));
  platform.answer(ReadPoint::Alert, {testing::keys::kEnter});  // OK in the error box
  EXPECT_EQ(view(), 62);
  EXPECT_TRUE(pages().empty());
  ASSERT_EQ(platform.reads().size(), 1u);
  EXPECT_EQ(platform.reads()[0].at, ReadPoint::Alert);
}

TEST_F(ManualViewerTest, PageMatchesItsGoldenScreen) {
  write_manual(numbered(1, 30) + std::vector<std::string>{"*** Ende des Handbuchs ***"});
  keys({testing::keys::kEnter, testing::keys::kEnter});
  EXPECT_EQ(view(), -1);
  ASSERT_EQ(pages().size(), 2u);
  // expected_page draws with the same services as the viewer, so a change in the drawing itself
  // would alter both alike. The stored picture catches that.
  EXPECT_TRUE(testing::matches_golden(pages()[0]->screen, "manual_page"));
}

}  // namespace
}  // namespace somnara
