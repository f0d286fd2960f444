// The manual SOMNARA.TXT, page by page in a window of its own.
#pragma once

namespace somnara {

// Shows the manual up to its end-marker line "***", 19 lines a page with a
// key between pages (Esc there stops early), or explains where a missing
// manual comes from. Returns with the manual window closed and window 1
// current and black.
void P_HANDBUCH();

}  // namespace somnara
