// The screen elements every phase shares: the black window, the logo, the
// title slide and the sample player.
#pragma once

#include <string>

namespace somnara {

void P_BLACK();
void P_WERBE();
void P_SOM();
void P_VOICEPLAY(std::string path, double mode);

}  // namespace somnara
