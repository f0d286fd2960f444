// The choice of the induction's depth.
#pragma once

namespace somnara {

// Asks whether the manual was read, then offers the levels, the manual and
// a way out until a level is chosen: D_SOMNARA is 1, 2 or 3 on return.
// Giving up ends the program through P_ENDE instead.
void P_EINSTELLUNG();

}  // namespace somnara
