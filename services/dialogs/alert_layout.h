// The alert box taken apart and laid out: its text lines, its button labels
// and where everything goes on the screen. Pure functions of the arguments,
// the font's cell size and the screen size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/screen/geometry.h"

namespace somnara {

// What the box holds at most.
constexpr std::size_t kAlertTextLimit = 1000;    // characters of the text used
constexpr std::size_t kAlertButtonsLimit = 240;  // characters of the button string used
constexpr std::size_t kAlertMaxButtons = 8;
constexpr std::size_t kAlertLabelStore = 80;  // all labels, each with a terminator

// The thick dialog frame, counted inside the box's outer size.
constexpr int kAlertFrame = 5;
// Icons are square pictures of this size.
constexpr int kAlertIconSize = 32;

struct AlertLabel {
  std::string shown;            // as drawn: the underscores taken out
  int columns = 0;              // width reckoning in characters: underscores count
  int access_index = -1;        // index in `shown` of the underlined letter
  std::uint8_t access_key = 0;  // that letter (0 for none)
};

struct AlertContent {
  std::vector<std::string> lines;  // backslash pairs already resolved
  std::vector<AlertLabel> labels;
  bool has_label_text = false;  // false: nothing is shown at all
};

// Takes the text and the button string apart, within the box's limits.
AlertContent parse_alert(std::string_view text, std::string_view buttons);

// Icons 1 to 5 exist; every other number means no icon.
constexpr bool alert_has_icon(int icon) { return icon >= 1 && icon <= 5; }

struct AlertMetrics {
  int cw = 8;   // the font's average character width
  int ch = 15;  // the font's line distance
  int screen_width = 640;
  int screen_height = 480;
};

// Everything in screen pixels; rectangles half-open.
struct AlertLayout {
  Rect box;                    // outer rectangle, frame included
  Rect caption;                // the caption bar of a message box; empty for an alert
  Rect client;                 // inside the frame (and below the caption)
  int text_x = 0, text_y = 0;  // top left of the first text line
  int line_height = 0;
  bool has_icon = false;
  int icon_x = 0, icon_y = 0;  // top left of the icon
  std::vector<Rect> buttons;
};

// Lays the box out; a caption_height above 0 adds a caption bar of that
// height between the frame and the inside (the message boxes have one).
AlertLayout layout_alert(const AlertContent& content, bool with_icon, const AlertMetrics& m, int caption_height = 0);

}  // namespace somnara
