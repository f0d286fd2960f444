// The three welcome pages before the level choice.
#pragma once

namespace somnara {

// Shows the three pages in the welcome page window, each until a key;
// returns with the page window closed and window 1 black.
void P_BEGINN();

}  // namespace somnara
