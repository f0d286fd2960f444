// Answering the alert box with keys and the mouse, what happens to keys
// typed around it, and the screen it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/dialogs/alert_layout.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "support/keys.h"

namespace somnara {
namespace {

using testing::HeadlessTest;
using namespace testing::keys;

Event quit() {
  Event e;
  e.kind = EventKind::Quit;
  return e;
}

class AlertInputTest : public HeadlessTest {
 protected:
  void SetUp() override { open_black_screen(); }

  // Hands the events to the box one after another, a tenth of a second
  // apart, once it is open.
  void script(const std::vector<Event>& events) {
    Micros t = platform.now() + 500000;
    for (const Event& e : events) platform.push_at(t += 100000, e);
  }

  // The centre of button `number` (from 1) of a box as G_ALERT lays it out.
  static Event at_button(EventKind kind, int icon, const char* text, const char* buttons, int number, int dx = 0) {
    const AlertLayout l = layout_alert(parse_alert(text, buttons), alert_has_icon(icon), AlertMetrics{});
    const Rect& b = l.buttons.at(static_cast<std::size_t>(number - 1));
    return Event::mouse(kind, (b.x0 + b.x1) / 2 + dx, (b.y0 + b.y1) / 2);
  }

  int answer(const std::vector<Event>& events, int icon = 2, const char* text = "Frage?",
             const char* buttons = "JA|NEIN", int default_button = 1) {
    script(events);
    return G_ALERT(static_cast<std::int16_t>(icon), text, static_cast<std::int16_t>(default_button), buttons);
  }
};

TEST_F(AlertInputTest, KeysChooseButtons) {
  const struct {
    const char* name;
    std::vector<Event> events;
    const char* buttons;
    int default_button;
    int want;
  } cases[] = {
      {"Enter takes the default", {kEnter}, "JA|NEIN", 1, 1},
      {"Esc answers 2", {kEscape}, "JA|NEIN", 1, 2},
      {"Esc answers 2 with a single button", {kEscape}, "FERTIG", 1, 2},
      {"Esc answers 2 among five", {kEscape}, "HANDBUCH|LEICHT|MITTEL|STARK|ABBRUCH", 1, 2},
      {"Tab moves the default on", {kTab, kEnter}, "JA|NEIN", 1, 2},
      {"Tab wraps round", {kTab, kTab, kEnter}, "JA|NEIN", 1, 1},
      {"Shift+Tab moves back and wraps", {kShiftTab, kEnter}, "HANDBUCH|LEICHT|MITTEL|STARK|ABBRUCH", 1, 5},
      {"Space takes the focused button", {kTab, kTab, kSpace}, "HANDBUCH|LEICHT|MITTEL|STARK|ABBRUCH", 1, 3},
      {"access letter", {typed('n')}, "_JA|_NEIN", 1, 2},
      {"access letter in either case", {typed('j')}, "_JA|_NEIN", 2, 1},
      {"access letter inside the label", {typed('E')}, "_JA|N_EIN", 1, 2},
      {"access umlaut folds too", {typed('\xD6')}, "_Ja|_\366fter", 1, 2},
      {"letters without a mark do nothing", {typed('n'), kEnter}, "JA|NEIN", 1, 1},
      {"no default: Enter does nothing until Tab", {kEnter, kSpace, kTab, kEnter}, "JA|NEIN", 0, 1},
      {"a default beyond the buttons is none", {kEnter, kShiftTab, kEnter}, "JA|NEIN", 3, 2},
      {"quit requests are ignored", {quit(), kTab, kEnter}, "JA|NEIN", 1, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answer(c.events, 2, "Frage?", c.buttons, c.default_button), c.want) << c.name;
  }
}

TEST_F(AlertInputTest, MouseChoosesOnReleaseOverTheButton) {
  const char* text = "Frage?";
  const char* buttons = "JA|NEIN";
  // A click on NEIN.
  EXPECT_EQ(answer({at_button(EventKind::MouseDown, 2, text, buttons, 2),
                    at_button(EventKind::MouseUp, 2, text, buttons, 2)}),
            2);
  // Moving off and back on before the release still chooses it.
  EXPECT_EQ(answer({at_button(EventKind::MouseDown, 2, text, buttons, 2), Event::mouse(EventKind::MouseMove, 5, 5),
                    at_button(EventKind::MouseMove, 2, text, buttons, 2),
                    at_button(EventKind::MouseUp, 2, text, buttons, 2, 3)}),
            2);
}

TEST_F(AlertInputTest, ReleaseOffTheButtonChoosesNothingAndTheBoxStays) {
  const char* text = "Frage?";
  const char* buttons = "JA|NEIN";
  // One pixel of NEIN's left edge, frame by frame.
  std::vector<Pixel> nein_edge;
  const AlertLayout l = layout_alert(parse_alert(text, buttons), true, AlertMetrics{});
  const Rect nein = l.buttons[1];
  services().pacer.flush();
  platform.set_on_present([&](Micros, const Framebuffer& fb) { nein_edge.push_back(fb.at(nein.x0 + 2, nein.y0 + 5)); });
  EXPECT_EQ(answer({at_button(EventKind::MouseDown, 2, text, buttons, 2), Event::mouse(EventKind::MouseMove, 5, 5),
                    Event::mouse(EventKind::MouseUp, 5, 5), kEscape}),
            2);
  // Plain at first (face), sunk while pressed (shadow), raised again (light)
  // once the pointer left it, with the default's heavier border now that
  // the press gave it the focus; the box stayed until Esc.
  ASSERT_GE(nein_edge.size(), 3u);
  EXPECT_EQ(nein_edge[0], rgb(192, 192, 192));
  EXPECT_EQ(nein_edge[1], rgb(128, 128, 128));
  EXPECT_EQ(nein_edge[2], rgb(255, 255, 255));
}

TEST_F(AlertInputTest, PressesBesideTheButtonsAreIgnored) {
  const char* text = "Frage?";
  const char* buttons = "JA|NEIN";
  const AlertLayout l = layout_alert(parse_alert(text, buttons), true, AlertMetrics{});
  // Pressed on the text and outside the box, released over a button: no
  // choice. Esc then answers.
  EXPECT_EQ(answer({Event::mouse(EventKind::MouseDown, l.text_x + 2, l.text_y + 2),
                    at_button(EventKind::MouseUp, 2, text, buttons, 1), Event::mouse(EventKind::MouseDown, 3, 3),
                    at_button(EventKind::MouseUp, 2, text, buttons, 2), kEscape}),
            2);
}

TEST_F(AlertInputTest, KeysTypedBeforeTheBoxStayForLaterReadsAndAnswerNothing) {
  // Typed before the box was asked for: into the key buffer.
  platform.push_now(typed('a'));
  platform.push_now(typed('b'));
  platform.push_now(kEnter);
  // Arriving while the box is being put up (after the pending events were
  // handled, before it shows): dropped. A change drawn just before makes
  // the box wait for that change's frame, so these arrive in between.
  G_PAUSE(1);
  G_PBOX(0, 0, 10, 10);
  ASSERT_TRUE(services().pacer.pending());
  ASSERT_GT(services().pacer.due(), platform.now() + 1000);
  platform.push_at(platform.now() + 1000, kEnter);
  platform.push_at(platform.now() + 1000, typed('x'));
  platform.push_on_read(kEscape);
  EXPECT_EQ(G_ALERT(2, "Frage?", 1, "JA|NEIN"), 2);
  // The earlier keys come back most recent first; the dropped ones never.
  EXPECT_EQ(G_INKEYSTR(), "\r");
  EXPECT_EQ(G_INKEYSTR(), "b");
  EXPECT_EQ(G_INKEYSTR(), "a");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(G_INKEYSTR(), "") << i;
}

TEST_F(AlertInputTest, BoxKeysDoNotReachTheKeyBuffer) {
  EXPECT_EQ(answer({kTab, typed('q'), kEnter}), 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(G_INKEYSTR(), "") << i;
}

TEST_F(AlertInputTest, ScreenUnderTheBoxComesBackPixelForPixel) {
  // Something to restore that is not one colour: bands and text.
  for (int i = 0; i < 16; ++i) {
    G_COLOR(static_cast<std::int16_t>(i));
    G_PBOX(static_cast<std::int16_t>(i * 40), 0, static_cast<std::int16_t>(i * 40 + 39), 477);
  }
  G_COLOR(15);
  G_BCLOR(4);
  G_TEXT(150, 230, "Unter der Box steht ein Text.");
  const Framebuffer before = screen();
  bool box_seen = false;
  platform.set_on_present([&](Micros, const Framebuffer& fb) { box_seen |= fb.pixels != before.pixels; });
  EXPECT_EQ(answer({kEnter}, 3, "Letze M\xF6glichkeit|zwei|drei|vier", "START|ENDE"), 1);
  EXPECT_TRUE(box_seen);
  EXPECT_TRUE(screen().pixels == before.pixels);
  services().pacer.flush();
  EXPECT_TRUE(platform.last_frame().pixels == before.pixels);
}

TEST_F(AlertInputTest, BoxIsDrawnOverOtherWindowsWithoutDisturbingThem) {
  G_OPENW6(2, 0, 0, 450, 325, 0);
  G_COLOR(2);
  G_PBOX(0, 0, 500, 500);
  const Framebuffer before = screen();
  EXPECT_EQ(answer({kEnter}), 1);
  EXPECT_TRUE(screen().pixels == before.pixels);
  EXPECT_FALSE(services().windows.redraws_pending());
}

TEST_F(AlertInputTest, NoLabelsNoBox) {
  const Framebuffer before = screen();
  const std::size_t reads = platform.reads().size();
  platform.push_now(typed('k'));
  EXPECT_EQ(G_ALERT(2, "Frage?", 1, ""), -1);
  EXPECT_EQ(G_ALERT(2, "Frage?", 1, "||"), -1);
  EXPECT_TRUE(screen().pixels == before.pixels);
  EXPECT_EQ(platform.reads().size(), reads);  // never waited for an answer
  // The pending key was still handled first.
  EXPECT_EQ(G_INKEYSTR(), "k");
}

}  // namespace
}  // namespace somnara
