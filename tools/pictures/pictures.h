// The program's three pictures. Their sizes are fixed by where the program
// puts them: the logo exactly fills the lower right corner of the screen,
// the title is centred, and the portrait sits inside the television page.
#pragma once

#include "pictures/canvas.h"

namespace somnara::tools {

inline constexpr int kLogoWidth = 285, kLogoHeight = 163;
inline constexpr int kTitleWidth = 416, kTitleHeight = 131;
inline constexpr int kPortraitWidth = 200, kPortraitHeight = 210;

// The maker's logo: "ZODIZEVE Software" under a moon emblem, on black.
Canvas paint_logo();
// The title: SOMNARA in chrome lettering over a night sky; its top rows are
// black, since the slide-in leaves copies of the top row behind it.
Canvas paint_title();
// Kalmerdin, the (invented) presenter of the television show, in the
// studio, 1984: a drawing made of simple shapes.
Canvas paint_portrait();

}  // namespace somnara::tools
