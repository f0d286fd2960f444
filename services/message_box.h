// The system's message boxes that the services show by themselves, drawn
// over everything and restored afterwards.
#pragma once

namespace somnara {

// "Stop ?" with Yes and No and the stop icon; true for Yes.
bool ask_stop();

// The run-time error box with the error number; returns after OK.
void show_runtime_error_box(int number);

}  // namespace somnara
