// Where the alert box and its buttons land, for every alert the program
// shows and a few made-up ones; and how text and labels are taken apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/dialogs/alert_layout.h"
#include "services/text/glyph_font.h"
#include "support/alert_texts.h"

namespace somnara {
namespace {

// A font of 8 x 15 cells on a 640 x 480 screen: the dialog units the
// tables below were worked out for. The layout is a pure function of them.
constexpr AlertMetrics kVga{8, 15, 640, 480};

struct LayoutCase {
  const char* name;
  testing::ExpectedAlert alert;
  Rect box;                   // x, y, width, height
  int button_top;             // all buttons share it
  int button_width;           // and their width; height is always 23
  std::vector<int> button_x;  // left edge of each
};

Rect xywh(int x, int y, int w, int h) { return Rect::xywh(x, y, w, h); }

const std::vector<LayoutCase>& program_alerts() {
  using namespace testing;
  static const std::vector<LayoutCase> cases = {
      {"portrait missing", kPortraitMissing, xywh(202, 195, 236, 89), 237, 72, {285}},
      {"logo missing", kLogoMissing, xywh(206, 195, 228, 89), 237, 72, {285}},
      {"title missing", kTitleMissing, xywh(210, 195, 220, 89), 237, 72, {285}},
      {"voice question", kVoiceQuestion, xywh(46, 195, 548, 89), 237, 48, {269, 325}},
      {"sample directory", kNoSampleFolder, xywh(26, 187, 588, 105), 252, 64, {289}},
      {"last chance", kLastChance, xywh(6, 180, 628, 120), 260, 56, {261, 325}},
      {"manual question", kManualQuestion, xywh(138, 195, 364, 89), 237, 48, {269, 325}},
      {"level choice", kLevelChoice, xywh(74, 202, 492, 75), 244, 80, {105, 193, 281, 369, 457}},
      {"strong level warning", kStrongWarning, xywh(106, 195, 428, 90), 245, 96, {273}},
      {"give up", kGiveUp, xywh(114, 187, 412, 105), 252, 64, {253, 325}},
      {"waking 1", kWakingHead, xywh(50, 180, 540, 120), 260, 64, {289}},
      {"waking 2", kWakingBody, xywh(46, 195, 548, 90), 245, 64, {289}},
      {"waking 3", kWakingAwake, xywh(130, 187, 380, 105), 252, 64, {289}},
      {"waking question", kWakingQuestion, xywh(126, 187, 388, 105), 252, 80, {237, 325}},
      // Made-up boxes at the edges of the rules.
      {"one line, one short button", {0, "Hallo", "OK"}, xywh(282, 202, 76, 75), 244, 32, {305}},
      {"three lines with icon", {3, "Eins|Zwei|Drei", "JA|NEIN"}, xywh(198, 187, 244, 105), 252, 48, {269, 325}},
      {"nine labels keep eight",
       {0, "Neun", "A|B|C|D|E|F|G|H|I"},
       xywh(174, 202, 292, 75),
       244,
       24,
       {197, 229, 261, 293, 325, 357, 389, 421}},
  };
  return cases;
}

TEST(AlertLayoutTest, BoxAndButtonsOfEveryAlert) {
  for (const LayoutCase& c : program_alerts()) {
    SCOPED_TRACE(c.name);
    const AlertLayout l = layout_alert(parse_alert(c.alert.text, c.alert.buttons), alert_has_icon(c.alert.icon), kVga);
    EXPECT_EQ(l.box, c.box);
    ASSERT_EQ(l.buttons.size(), c.button_x.size());
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
      EXPECT_EQ(l.buttons[i], xywh(c.button_x[i], c.button_top, c.button_width, 23)) << "button " << i + 1;
      // Every button sits inside the frame.
      EXPECT_EQ(l.buttons[i].intersect(l.client), l.buttons[i]) << "button " << i + 1;
    }
  }
}

// The box is reckoned in average character widths but the text is drawn
// in the proportional font, and a line or label too wide for its place is
// cut off: in the program's own font every one of every alert has to fit.
TEST(AlertLayoutTest, EveryLineAndLabelFitsInTheProgramsFont) {
  const GlyphFont& font = GlyphFont::system();
  const AlertMetrics program{font.average_width(), font.line_skip(), 640, 480};
  for (const LayoutCase& c : program_alerts()) {
    SCOPED_TRACE(c.name);
    const AlertContent content = parse_alert(c.alert.text, c.alert.buttons);
    const AlertLayout l = layout_alert(content, alert_has_icon(c.alert.icon), program);
    for (const std::string& line : content.lines) EXPECT_LE(l.text_x + font.text_width(line), l.client.x1) << line;
    // A label keeps clear of its button's two-pixel border on each side.
    for (std::size_t i = 0; i < l.buttons.size(); ++i)
      EXPECT_LE(font.text_width(content.labels[i].shown) + 4, l.buttons[i].width()) << content.labels[i].shown;
  }
}

TEST(AlertLayoutTest, ButtonRowSinksWithTheLineCount) {
  // 2.5, 3 and 4 line heights below the top of the box's inside.
  const struct {
    const char* text;
    int row_top;
  } rows[] = {{"eins", 37}, {"eins|zwei", 45}, {"eins|zwei|drei", 60}, {"a|b|c|d", 75}};
  for (const auto& r : rows) {
    for (int icon : {0, 3}) {
      const AlertLayout l = layout_alert(parse_alert(r.text, "OK"), alert_has_icon(icon), kVga);
      EXPECT_EQ(l.buttons.at(0).y0 - l.client.y0, r.row_top) << r.text << " icon " << icon;
    }
  }
}

TEST(AlertLayoutTest, IconMovesTheTextAndSetsAMinimumHeight) {
  const AlertContent three = parse_alert("Eins|Zwei|Drei", "JA|NEIN");
  const AlertLayout plain = layout_alert(three, false, kVga);
  const AlertLayout with_icon = layout_alert(three, true, kVga);
  EXPECT_EQ(plain.text_x - plain.client.x0, 4);
  EXPECT_EQ(with_icon.text_x - with_icon.client.x0, 4 + 48);
  EXPECT_EQ(with_icon.text_y - with_icon.client.y0, 7);
  EXPECT_EQ(with_icon.icon_x - with_icon.client.x0, 12);
  EXPECT_EQ(with_icon.icon_y - with_icon.client.y0, 13);
  EXPECT_GE(with_icon.box.height(), 3 * 15 + 44);
  EXPECT_FALSE(plain.has_icon);

  // A single line with an icon is as high as the icon needs, not five lines.
  const AlertLayout one = layout_alert(parse_alert("x", "OK"), true, kVga);
  EXPECT_EQ(one.box.height(), 3 * 15 + 44);
}

TEST(AlertLayoutTest, BoxIsCentredOnAnyScreen) {
  const AlertContent c = parse_alert("Haben Sie das Handbuch schon gelesen?", "JA|NEIN");
  const AlertLayout l = layout_alert(c, true, {8, 15, 1024, 768});
  EXPECT_EQ(l.box, xywh((1024 - 364) / 2, (768 - 89) / 2, 364, 89));
}

TEST(AlertLayoutTest, CaptionBarAddsItsHeightAboveTheInside) {
  const AlertContent c = parse_alert("Stop ?", "Yes|No");
  const AlertLayout plain = layout_alert(c, true, kVga);
  const AlertLayout captioned = layout_alert(c, true, kVga, 19);
  EXPECT_EQ(captioned.box.height(), plain.box.height() + 19);
  EXPECT_EQ(captioned.caption.height(), 19);
  EXPECT_EQ(captioned.client.y0, captioned.caption.y1);
  EXPECT_EQ(captioned.buttons[0].y0 - captioned.client.y0, plain.buttons[0].y0 - plain.client.y0);
  EXPECT_TRUE(plain.caption.empty());
}

TEST(AlertParseTest, BarsEndLinesAndBackslashesQuote) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},           {"eins|zwei", {"eins", "zwei"}},
      {"a\\|b", {"a|b"}},   {"c:\\\\somnara|x", {"c:\\somnara", "x"}},
      {"ende\\", {"ende"}},  // a lone backslash at the end shows nothing
      {" | ", {" ", " "}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_alert(c.text, "OK").lines, c.lines) << c.text;

  // The pair counts as one character for the box width.
  EXPECT_EQ(layout_alert(parse_alert(std::string(60, '\\') + "x", "OK"), false, kVga).box.width(),
            layout_alert(parse_alert(std::string(31, 'x'), "OK"), false, kVga).box.width());
}

TEST(AlertParseTest, UnderscoreMarksTheAccessKeyButCountsForWidth) {
  const AlertContent c = parse_alert("x", "_Ja|N_ein|ab_|__x|");
  ASSERT_EQ(c.labels.size(), 5u);
  EXPECT_EQ(c.labels[0].shown, "Ja");
  EXPECT_EQ(c.labels[0].access_key, 'J');
  EXPECT_EQ(c.labels[0].access_index, 0);
  EXPECT_EQ(c.labels[0].columns, 3);
  EXPECT_EQ(c.labels[1].shown, "Nein");
  EXPECT_EQ(c.labels[1].access_key, 'e');
  EXPECT_EQ(c.labels[1].access_index, 1);
  EXPECT_EQ(c.labels[2].shown, "ab");  // a final underscore marks nothing
  EXPECT_EQ(c.labels[2].access_key, 0);
  EXPECT_EQ(c.labels[2].columns, 3);
  EXPECT_EQ(c.labels[3].shown, "_x");  // an underscore after an underscore is shown
  EXPECT_EQ(c.labels[3].access_key, '_');
  EXPECT_EQ(c.labels[4].shown, "");  // an empty label is a button without text
  EXPECT_TRUE(c.has_label_text);
}

TEST(AlertParseTest, NothingToShowWithoutLabelCharacters) {
  for (const char* buttons : {"", "|", "||", "|||||||||"}) {
    EXPECT_FALSE(parse_alert("Text", buttons).has_label_text) << buttons;
  }
  EXPECT_TRUE(parse_alert("", "|x").has_label_text);
  // Past the eighth label nothing counts, not even a ninth with text.
  EXPECT_FALSE(parse_alert("Text", "||||||||x").has_label_text);
}

TEST(AlertParseTest, TextIsCutAtAThousandCharacters) {
  std::string text(1200, 'x');
  text[1000] = '|';
  const AlertContent c = parse_alert(text, "OK");
  ASSERT_EQ(c.lines.size(), 1u);
  EXPECT_EQ(c.lines[0].size(), 1000u);
}

TEST(AlertParseTest, LabelsFitTheirStore) {
  // Four labels of 20: three fit with their terminators (63), the fourth is
  // cut to the 16 places left; a fifth would find no room at all.
  const std::string twenty(20, 'A');
  const AlertContent c = parse_alert("x", twenty + "|" + twenty + "|" + twenty + "|" + twenty + "|" + twenty);
  ASSERT_EQ(c.labels.size(), 4u);
  EXPECT_EQ(c.labels[3].shown, std::string(16, 'A'));
  // One long label: at most 79 characters and its terminator.
  EXPECT_EQ(parse_alert("x", std::string(300, 'B')).labels.at(0).shown.size(), 79u);
  // The program's largest set fits whole.
  const AlertContent level = parse_alert("x", "HANDBUCH|LEICHT|MITTEL|STARK|ABBRUCH");
  ASSERT_EQ(level.labels.size(), 5u);
  EXPECT_EQ(level.labels[4].shown, "ABBRUCH");
}

}  // namespace
}  // namespace somnara
