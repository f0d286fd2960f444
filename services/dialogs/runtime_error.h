// The run-time errors: the failures the program cannot go on from, each
// shown in the run-time error box before the program ends.
#pragma once

namespace somnara {

// A failure the program cannot go on from: shows the run-time error box and
// ends the program with the error number's low byte.
[[noreturn]] void runtime_error(int number);

// The question a break asks: "Stop ?"; Yes ends the program with run-time
// error -128, No returns. The services install it as the input's stop
// question.
void ask_stop_or_end();

}  // namespace somnara
