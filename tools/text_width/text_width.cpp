// text_width: how wide the program draws a text, in pixels of its one font.
// For the translators, who must say a line so that it fits where the
// original fits.
//
//   text_width [--raw] [TEXT...]          each TEXT's width (lines of stdin
//                                         when no TEXT is given)
//   text_width --alert ICON TEXT BUTTONS  an alert box on a 640 x 480 screen:
//                                         its width, the room of its text
//                                         lines and of its button labels
//   text_width --metrics                  the font's cell and line distance
//
// Texts are taken as UTF-8 and drawn as their Windows-1252 bytes; --raw
// takes them as Windows-1252 bytes already.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "common/recode.h"
#include "services/dialogs/alert_layout.h"
#include "services/text/glyph_font.h"

namespace {

using somnara::GlyphFont;

bool raw_bytes = false;

// The text as the program holds it.
bool to_cp1252(const std::string& text, std::string& out) {
  if (!raw_bytes) return recode("CP1252", "UTF-8", text, out);
  out = text;
  return true;
}

// A line of the box as the terminal shows it.
std::string readable(const std::string& bytes) {
  std::string out;
  return recode("UTF-8", "CP1252", bytes, out) ? out : bytes;
}

int print_width(const std::string& text) {
  std::string bytes;
  if (!to_cp1252(text, bytes)) {
    std::fprintf(stderr, "text_width: not representable in Windows-1252: %s\n", text.c_str());
    return 1;
  }
  std::printf("%d\t%s\n", GlyphFont::system().text_width(bytes), text.c_str());
  return 0;
}

// The box as the alert lays it out: each line against the room left of the
// box's right edge (what passes it is cut off), each label against its
// button's face.
int print_alert(int icon, const std::string& text, const std::string& buttons) {
  std::string t, b;
  if (!to_cp1252(text, t) || !to_cp1252(buttons, b)) {
    std::fprintf(stderr, "text_width: not representable in Windows-1252\n");
    return 1;
  }
  const GlyphFont& font = GlyphFont::system();
  const somnara::AlertContent content = somnara::parse_alert(t, b);
  const somnara::AlertMetrics metrics{font.average_width(), font.line_skip(), 640, 480};
  const somnara::AlertLayout layout = somnara::layout_alert(content, somnara::alert_has_icon(icon), metrics);
  const int room = layout.client.x1 - layout.text_x;
  // The box grows with its longest line in characters; past the screen's
  // edges it would be cut.
  const bool off_screen = layout.box.x0 < 0 || layout.box.y0 < 0;
  std::printf("box %d x %d px%s, text room %d px\n", layout.box.width(), layout.box.height(),
              off_screen ? " OFF SCREEN" : "", room);
  int worst = off_screen ? 1 : 0;
  for (const std::string& line : content.lines) {
    const int w = font.text_width(line);
    worst = std::max(worst, w - room);
    std::printf("line %d px%s\t%s\n", w, w > room ? " CUT" : "", readable(line).c_str());
  }
  for (std::size_t i = 0; i < content.labels.size() && i < layout.buttons.size(); ++i) {
    // The face inside the default button's double ring and the bevel.
    const int face = layout.buttons[i].width() - 6;
    const int w = font.text_width(content.labels[i].shown);
    worst = std::max(worst, w - face);
    std::printf("label %d px of %d%s\t%s\n", w, face, w > face ? " CUT" : "",
                readable(content.labels[i].shown).c_str());
  }
  return worst > 0 ? 1 : 0;
}

int usage() {
  std::fprintf(stderr, "usage: text_width [--raw] [TEXT...]\n"
                       "       text_width [--raw] --alert ICON TEXT BUTTONS\n"
                       "       text_width --metrics\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "--raw") {
    raw_bytes = true;
    args.erase(args.begin());
  }
  if (!args.empty() && args.front() == "--metrics") {
    const GlyphFont& font = GlyphFont::system();
    std::printf("cell %d px, line distance %d px, height %d px\n", font.average_width(), font.line_skip(),
                font.height());
    return 0;
  }
  if (!args.empty() && args.front() == "--alert") {
    if (args.size() != 4) return usage();
    return print_alert(std::stoi(args[1]), args[2], args[3]);
  }
  int failed = 0;
  if (args.empty()) {
    for (std::string line; std::getline(std::cin, line);) failed |= print_width(line);
  }
  for (const std::string& text : args) failed |= print_width(text);
  return failed;
}
