#include "induction/pattern_screen.h"

#include "main/globals.h"
#include "main/numbers.h"
#include "main/run_options.h"
#include "main/screen_elements.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

// The tunnel: rounded rings 4 pixels apart on every side, from the window's
// edge towards its centre, each after the layout's pause (none on screens
// 600 pixels wide or more).
void draw_rings() {
  for (L_I = 1; L_I <= L_R; L_I += 4) {
    if (L_PS >= 1) G_PAUSE(i16(L_PS));
    G_RBOX(i16(L_I + 10), i16(L_I + 10), i16(D_X1 - 10 - L_I), i16(D_Y1 - 10 - L_I));
  }
}

// The gentle mode's rings: the tunnel's cyan, dimmed until a ring on black
// differs by less than a tenth of white in relative luminance (0.08; cyan is
// 0.79). Below that change no ring makes a flash or a stripe by the published
// limits, at any size on the screen. Entry 16 of the window's colour table
// is free: the program's own colours are the first sixteen.
constexpr std::int16_t kGentleRing = 16;
constexpr std::uint8_t kGentleRingLevel = 90;

void fill_window_black() {
  G_COLOR(colour::kBlack);
  G_BCLOR(colour::kBlack);
  G_PBOX(i16(D_X), i16(D_Y), i16(D_X1), i16(D_Y1));
}

}  // namespace

void P_MUSTER(double colour, std::string upper, std::string lower) {
  G_COLOR(i16(colour));
  G_BCLOR(colour::kBlack);
  const std::int16_t x = i16(L_R + L_XX);
  G_TEXT(x, i16(L_R + L_YY), upper);
  G_TEXT(x, i16(L_R + L_YY + 20), lower);

  if (run_options().gentle) {
    set_colour_entry(kGentleRing, 0, kGentleRingLevel, kGentleRingLevel);
    G_COLOR(kGentleRing);
  }
  draw_rings();
  // The same rings once more in black; text under a ring's outline goes
  // with it.
  G_COLOR(colour::kBlack);
  G_BCLOR(colour::kBlack);
  draw_rings();
  P_BLACK();

  if (D_SOMNARA == 3) {
    P_BLITZ();
  } else if (D_SOMNARA == 2) {
    G_SOUND(8000, 1);
  }

  if (!G_INKEYSTR().empty()) D_ABBRUCH = 1;
  fill_window_black();
}

void P_BLITZ() {
  G_SOUND(8000, 1);
  // The screen before is black with fill pattern 0 selected, so this box is
  // solid white; the black right after it makes the flash one frame long.
  // Without the flash (and in the gentle mode) the box is drawn black: the
  // same frames pass, nothing lights up.
  const bool flash = run_options().flash && !run_options().gentle;
  G_COLOR(flash ? colour::kWhite : colour::kBlack);
  G_BCLOR(colour::kBlack);
  G_PBOX(i16(D_X), i16(D_Y), i16(D_X1), i16(D_Y1));
  P_BLACK();
}

}  // namespace somnara
