// The closing and advertisement pages.
#pragma once

namespace somnara {

// Returns when the closing pages were shown and their page window is closed.
void P_SCHLUSS();

}  // namespace somnara
