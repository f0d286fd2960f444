// The system's message boxes that the services show by themselves, drawn
// over everything and restored afterwards.
#pragma once

#include <string>
#include <string_view>

namespace somnara {

// The run time's one-word name at the start of the error box's text.
inline constexpr std::string_view kRuntimeName = "SOMNARUN";

// "Stop ?" with Yes and No and the stop icon; true for Yes. No is the
// default, so that Enter (like Esc) keeps the program running.
bool ask_stop();
// The stop question's text in the run's language.
std::string_view stop_question();

// The run-time error box with the error number; returns after OK.
void show_runtime_error_box(int number);

// The error box's text: "SOMNARUN Runtime Error", a blank, a sign position
// (blank or "-") and the number's value as three digits.
std::string runtime_error_text(int number);

}  // namespace somnara
