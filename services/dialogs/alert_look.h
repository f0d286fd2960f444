// How the alert box and the services' message boxes look: a dialog of the
// early-1990s desktop, drawn straight into the screen over everything.
#pragma once

#include <string_view>
#include <vector>

#include "services/dialogs/alert_layout.h"
#include "services/screen/framebuffer.h"
#include "services/text/glyph_font.h"

namespace somnara {

struct ButtonLook {
  bool is_default = false;  // the heavier border
  bool focused = false;     // the dotted focus mark around the label
  bool pressed = false;     // sunken, while the mouse holds it
};

// The whole box: frame, caption (if the layout has one), face, icon (0 for
// none), text lines and buttons.
void draw_alert_box(Framebuffer& fb, const AlertLayout& layout, const AlertContent& content, int icon,
                    std::string_view caption, const std::vector<ButtonLook>& buttons, const GlyphFont& font);

// One push button at r, drawn only inside clip (the box's inside), e.g.
// when its look changes.
void draw_alert_button(Framebuffer& fb, const Rect& r, const Rect& clip, const AlertLabel& label, ButtonLook look,
                       const GlyphFont& font);

}  // namespace somnara
