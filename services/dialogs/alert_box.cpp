// G_ALERT: the program's one dialog.
#include "services/dialogs/modal_box.h"
#include "services/input/events.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace somnara {

std::int16_t G_ALERT(std::int16_t icon, std::string_view text, std::int16_t default_button, std::string_view buttons) {
  // Whatever waits is handled first: keys typed before the box go into the
  // key buffer and stay there for later reads.
  process_all_events();

  Services& s = svc();
  ModalBox box;
  box.content = parse_alert(text, buttons);
  if (!box.content.has_label_text) return -1;
  const AlertMetrics metrics{s.font.average_width(), s.font.line_skip(), s.screen.width, s.screen.height};
  box.layout = layout_alert(box.content, alert_has_icon(icon), metrics);
  box.icon = icon;
  box.default_button = default_button;
  box.text = std::string(text);
  box.buttons = std::string(buttons);
  return static_cast<std::int16_t>(run_modal_box(box, EarlierEvents::Discard));
}

}  // namespace somnara
