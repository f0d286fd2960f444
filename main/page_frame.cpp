/*
 * Draws bevelled panels with a line of text and builds a page frame from two of them, one inside
 * the other. P_BEGINN_FENSTER picks the size by D_FENSTER, and its last step selects the colours
 * for the body text that the page writes next.
 */
#include "main/page_frame.h"

#include "main/globals.h"
#include "main/numbers.h"
#include "services/somnara_services.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

constexpr const char* kKeyPrompt = "<<<  TASTE >>>";

}  // namespace

void P_BUTTON(double style, double left, double top, double right, double bottom, double bevel, double face_fill,
              double text_background, double frame_colour, double text_colour, double text_x, double text_y,
              std::string text) {
  // Any other style draws nothing and leaves the drawing state as it was.
  if (style != 0 && style != 1) return;
  const double l = left, t = top, r = right, b = bottom, w = bevel;

  // The bevel band shows the grey of the outer box where no white line
  // covers it.
  G_DEFFILL(fill::kGrey);
  G_PBOX(i16(l), i16(t), i16(r), i16(b));
  G_DEFFILL(i16(face_fill));
  // A 448 by 323 box at 0,0 with bevel 2 gets a face from 2,2 to 446,321.
  G_PBOX(i16(l + w), i16(t + w), i16(r - w), i16(b - w));

  G_COLOR(colour::kWhite);
  // White at the top and left makes the panel look raised (style 0), at the bottom and right
  // sunken (style 1). Offsets start at 1, so the outermost pixel stays grey.
  for (double i = 1; i <= w; ++i) {
    if (style == 0) {
      G_LINE(i16(l + i), i16(t + i), i16(r - i), i16(t + i));
      G_LINE(i16(l + i), i16(t + i), i16(l + i), i16(b - i));
    } else {
      G_LINE(i16(r - i), i16(t + i), i16(r - i), i16(b - i));
      G_LINE(i16(l + i), i16(b - i), i16(r - i), i16(b - i));
    }
  }

  G_COLOR(i16(frame_colour));
  G_BOX(i16(l + w + 3), i16(t + w + 3), i16(r - w - 3), i16(b - w - 3));

  G_COLOR(i16(text_colour));
  G_BCLOR(i16(text_background));
  // The text position is absolute, not relative to the box, so the text may lie outside it.
  G_TEXT(i16(text_x), i16(text_y), text);

  // Fill and colour are reset for the next drawing; the text background is not.
  G_DEFFILL(0);
  G_COLOR(colour::kBlack);
}

void P_BEGINN_FENSTER() {
  if (D_FENSTER == 1) {
    P_BUTTON(0, 0, 0, 448, 323, 2, fill::kLightGrey, colour::kLightGrey, colour::kBlue, colour::kYellow, 70, 12,
             X_VERSION);
    // The prompt at 296 lies below this panel's bottom edge at 288, on the outer panel's lower
    // strip.
    P_BUTTON(1, 10, 35, 438, 288, 2, fill::kLightGrey, colour::kLightGrey, colour::kBlue, colour::kYellow, 160, 296,
             std::string(localized(kKeyPrompt)));
  } else if (D_FENSTER == 2) {
    P_BUTTON(0, 0, 0, 498, 323, 2, fill::kLightGrey, colour::kLightGrey, colour::kBlue, colour::kYellow, 82, 12,
             X_VERSION);
    P_BUTTON(1, 10, 35, 488, 288, 2, fill::kLightGrey, colour::kLightGrey, colour::kBlue, colour::kYellow, 185, 296,
             std::string(localized(kKeyPrompt)));
  }
  // The page's body text: dark grey on the light grey face.
  G_COLOR(colour::kDarkGrey);
  G_BCLOR(colour::kLightGrey);
}

}  // namespace somnara
