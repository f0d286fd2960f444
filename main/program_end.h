// The program's regular way out once its pictures are loaded.
#pragma once

namespace somnara {

// Farewell sample (with voice output), the title slides in once more, ten
// seconds to hear the farewell (with voice output), then every window
// closed, the pictures freed and the program ended. Never returns.
[[noreturn]] void P_ENDE();

}  // namespace somnara
