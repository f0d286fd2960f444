// The waking dialog after the induction.
#pragma once

namespace somnara {

// Returns when the user has confirmed being awake.
void P_WECKEN();

}  // namespace somnara
