// A page heading typed letter by letter, with a click before each letter and
// a lower tone at the end.
#pragma once

#include <string>

namespace somnara {

// Types the text at column 3, row 3 of the current window in colour 9 on 7,
// then leaves the body colours 8 on 7 set (an empty text leaves 9 on 7).
void P_INFOTEXT(std::string text);

}  // namespace somnara
