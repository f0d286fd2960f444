// The frame of the text pages: a raised grey panel with the title line and a
// sunken panel inside it for the page's text, with the key prompt below.
#pragma once

#include <string>

namespace somnara {

// One panel with a three-dimensional bevel, a thin frame line inside the
// bevel and one text. Style 0 is raised (white on top and left), 1 sunken
// (white on right and bottom); any other style draws nothing. The two grey
// boxes are outlined in the colour current at the call. Leaves fill 0 and
// colour 0 current.
void P_BUTTON(double style, double left, double top, double right, double bottom, double bevel, double face_fill,
              double text_background, double frame_colour, double text_colour, double text_x, double text_y,
              std::string text);

// The page frame chosen by D_FENSTER (1: welcome pages in a 450 x 325 page
// window, 2: closing pages in 500 x 325), then dark grey on light grey for
// the page's body text.
void P_BEGINN_FENSTER();

}  // namespace somnara
