// The break test of the keyboard reads (and of the waits that may be
// stopped): whether a break is waiting to be asked about, and the question.
#pragma once

#include "services/platform/clock.h"

namespace somnara {

// If Ctrl+Break is down or was pressed since the last look, or a break was
// noticed earlier: asks the event state's stop question ("Stop ?"), with the
// sound held while the question is open. Yes ends the program with error
// -128; No lets the sound go on, clears the break request, and the break key
// presses it answered are not read as keys. Returns how long the question
// was open (0 when none was asked).
Micros break_test();

}  // namespace somnara
