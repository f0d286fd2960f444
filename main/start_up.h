// The steps of the start that the phases build on, in the order the main
// sequence takes them (the voice question and the title come between the
// first and the others). Tests of single phases start the same way.
#pragma once

namespace somnara {

// Window 1 over the whole screen in copy mode, its rectangle in D_X .. D_Y1,
// and the three pictures; a missing portrait is reported and passed over, a
// missing logo or title ends the program after its alert.
void open_main_window_and_load_pictures();

// The pattern screen's measures from the screen width (L_R, L_XX, L_YY, L_PS).
void set_layout_units();

// Solid fill, solid lines one pixel wide.
void set_drawing_defaults();

}  // namespace somnara
