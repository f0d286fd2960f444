// Every English text fits where its German text fits. Whole runs in both
// languages on the built data files (each level with the manual opened, and
// one without the portrait, the samples and the manual) give every box and
// every drawn text; the table below holds each against the room it has:
//  - a box: each text line within the box's inside, each label on its
//    button's face, the box on the screen;
//  - a drawn line: no wider than the German it replaces, unless the line
//    has more room than the German used (listed with that room).
// The table is printed, for whoever shortens a translation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "main/program.h"
#include "services/dialogs/alert_layout.h"
#include "services/text/glyph_font.h"
#include "services/text/translation.h"
#include "support/keys.h"
#include "support/run_files.h"
#include "support/temp_dir.h"
#include "support/whole_run_scripts.h"

namespace somnara {
namespace {

namespace keys = testing::keys;
namespace fs = std::filesystem;

// The pattern screen writes its two lines from x 213; the innermost ring
// runs at x 473: 260 pixels, more than some German lines take.
constexpr int kPatternRoom = 260;
const std::map<std::string, int, std::less<>> kWiderRoom = {
    {"AUGEN OFFEN LASSEN ", kPatternRoom},
    {"UND AUF MUSTER SEHEN !!!", kPatternRoom},
    {"SIE SINKEN IN ", kPatternRoom},
};

// The message boxes ("Stop ?", the run-time error) have a caption bar and
// buttons at least six characters wide.
constexpr int kCaptionHeight = 19;
constexpr int kMessageBoxLabelColumns = 6;

// What the runs of one language showed: drawn texts and boxes.
struct Shown {
  std::set<std::string> texts;
  std::vector<AlertRecord> boxes;
};

void collect(const HeadlessPlatform& p, Shown& shown) {
  for (std::string text : p.texts()) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    shown.texts.insert(text);
  }
  shown.boxes.insert(shown.boxes.end(), p.alerts().begin(), p.alerts().end());
}

Shown run_all(Language language) {
  Shown shown;
  RunOptions options;
  options.language = language;
  const fs::path built = fs::path(SOMNARA_BINARY_DIR) / "run";
  for (int level = 1; level <= 3; ++level) {
    HeadlessPlatform p;
    testing::script_run_with_manual(p, level);
    EXPECT_EQ(run_program(p, built, p, options), 0);
    collect(p, shown);
  }
  testing::TempDir dir;
  testing::write_pictures(dir, false);
  HeadlessPlatform p;
  testing::script_run_without_files(p);
  EXPECT_EQ(run_program(p, dir.path(), p, options), 0);
  collect(p, shown);
  // The stop question, answered by its first button's letter, and the
  // error box it leads to.
  HeadlessPlatform stop;
  testing::TempDir pictures;
  testing::write_pictures(pictures, true);
  stop.answer(ReadPoint::Alert, {keys::kEscape});  // no voice output
  stop.press_break_at(stop.now() + 5000000);
  stop.set_stop_answer(HeadlessPlatform::StopAnswer{keys::typed(language == Language::English ? 'y' : 'j'), 1000});
  stop.answer(ReadPoint::Alert, {keys::kEnter});
  EXPECT_EQ(run_program(stop, pictures.path(), stop, options), 128);
  collect(stop, shown);
  return shown;
}

const Shown& german() {
  static const Shown shown = run_all(Language::German);
  return shown;
}
const Shown& english() {
  static const Shown shown = run_all(Language::English);
  return shown;
}

int width(std::string_view text) { return GlyphFont::system().text_width(text); }

// A box as it is laid out on the 640 x 480 screen; what does not fit, one
// line each.
std::vector<std::string> misfits(const AlertRecord& box, std::string& row) {
  const GlyphFont& font = GlyphFont::system();
  AlertContent content = parse_alert(box.text, box.buttons);
  const bool message_box = !box.caption.empty();
  if (message_box)
    for (AlertLabel& label : content.labels) label.columns = std::max(label.columns, kMessageBoxLabelColumns);
  const AlertMetrics metrics{font.average_width(), font.line_skip(), 640, 480};
  const AlertLayout layout =
      layout_alert(content, message_box || alert_has_icon(box.icon), metrics, message_box ? kCaptionHeight : 0);
  std::vector<std::string> out;
  if (layout.box.x0 < 0 || layout.box.y0 < 0 || layout.box.x1 > 640 || layout.box.y1 > 480)
    out.push_back("the box runs off the screen");
  const int room = layout.client.x1 - layout.text_x;
  int widest = 0;
  for (const std::string& line : content.lines) {
    widest = std::max(widest, width(line));
    if (width(line) > room)
      out.push_back("line " + line + ": " + std::to_string(width(line)) + " of " + std::to_string(room) + " px");
  }
  row = "box " + std::to_string(layout.box.width()) + " x " + std::to_string(layout.box.height()) + ", widest line " +
        std::to_string(widest) + " of " + std::to_string(room) + " px";
  for (std::size_t i = 0; i < content.labels.size() && i < layout.buttons.size(); ++i) {
    // The face inside the default button's double ring and the bevel.
    const int face = layout.buttons[i].width() - 6;
    const std::string& label = content.labels[i].shown;
    row += "; " + label + " " + std::to_string(width(label)) + " of " + std::to_string(face);
    if (width(label) > face)
      out.push_back("label " + label + ": " + std::to_string(width(label)) + " of " + std::to_string(face) + " px");
  }
  return out;
}

TEST(EnglishFit, EveryBoxFitsTheScreenAndItsLabelsTheirButtons) {
  ASSERT_TRUE(fs::exists(fs::path(SOMNARA_BINARY_DIR) / "run" / "EN" / "SOMNARA.TXT"))
      << "build the default target first";
  std::set<std::string> seen;
  int boxes = 0;
  for (const AlertRecord& box : english().boxes) {
    if (!seen.insert(box.caption + "\n" + box.text + "\n" + box.buttons).second) continue;
    ++boxes;
    std::string row;
    for (const std::string& problem : misfits(box, row)) ADD_FAILURE() << box.text << ": " << problem;
    std::printf("%-60.60s %s\n", box.text.c_str(), row.c_str());
  }
  EXPECT_GE(boxes, 12) << "fewer boxes than the runs show";
}

TEST(EnglishFit, EveryDrawnLineFitsWhereItsGermanFits) {
  ASSERT_TRUE(fs::exists(fs::path(SOMNARA_BINARY_DIR) / "run" / "EN" / "SOMNARA.TXT"))
      << "build the default target first";
  int lines = 0;
  for (const Translation& t : english_texts()) {
    const std::string de(t.german);
    if (t.german == t.english || !german().texts.contains(de)) continue;
    ++lines;
    const auto wider = kWiderRoom.find(de);
    const int room = wider != kWiderRoom.end() ? wider->second : width(t.german);
    std::printf("%4d of %4d px  %s\n", width(t.english), room, std::string(t.english).c_str());
    EXPECT_LE(width(t.english), room) << "\"" << t.english << "\" takes more room than \"" << t.german << "\"";
    EXPECT_TRUE(english().texts.contains(std::string(t.english)))
        << "\"" << t.english << "\" was not drawn in the English runs";
  }
  EXPECT_GE(lines, 100) << "fewer drawn lines than the runs show";
}

}  // namespace
}  // namespace somnara
