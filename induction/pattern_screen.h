// One pattern screen of the induction (two lines of text, a tunnel of rings
// closing in and wiped out again, then the level's tone or flash) and the
// flash itself.
#pragma once

#include <string>

namespace somnara {

// Returns with the window black. A key seen by its one key poll sets
// D_ABBRUCH.
void P_MUSTER(double colour, std::string upper, std::string lower);
// A tone, the whole window white, and at once black again.
void P_BLITZ();

}  // namespace somnara
