// The run-time error box and the break question, in the look of the
// desktop's message boxes: caption bar, stop icon, text, buttons.
#include "services/dialogs/message_box.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "services/dialogs/modal_box.h"
#include "services/runtime.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

constexpr int kStopIcon = 3;
constexpr int kCaptionHeight = 19;  // the bar and the line under it
// The desktop's own words, as on the German system the program was made
// for: the default caption of an error box and the Yes/No buttons.
constexpr std::string_view kErrorCaption = "Fehler";
// Message-box buttons share one comfortable width, however short the label.
constexpr int kMinLabelColumns = 6;

int message_box(std::string_view caption, std::string_view text, std::string_view buttons, int default_button) {
  Services& s = svc();
  ModalBox box;
  box.content = parse_alert(text, buttons);
  for (AlertLabel& label : box.content.labels) label.columns = std::max(label.columns, kMinLabelColumns);
  const AlertMetrics metrics{s.font.average_width(), s.font.line_skip(), s.screen.width, s.screen.height};
  box.layout = layout_alert(box.content, true, metrics, kCaptionHeight);
  box.icon = kStopIcon;
  box.default_button = default_button;
  box.caption = std::string(caption);
  box.text = std::string(text);
  box.buttons = std::string(buttons);
  return run_modal_box(box, EarlierEvents::KeepForProgram);
}

}  // namespace

std::string runtime_error_text(int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03ld", std::labs(static_cast<long>(number)));
  std::string text(kRuntimeName);
  text += " Runtime Error ";
  text += number < 0 ? '-' : ' ';
  text += digits;
  return text;
}

bool ask_stop() { return message_box(kRuntimeName, stop_question(), localized("_Ja|_Nein"), 2) == 1; }

std::string_view stop_question() { return localized("Stop ?"); }

void show_runtime_error_box(int number) {
  // Any answer closes it: OK, Enter, Space or Esc.
  message_box(localized(kErrorCaption), runtime_error_text(number), "OK", 1);
}

}  // namespace somnara
