/*
 * Ends the program with an error number as its exit code.
 */
#include "services/runtime.h"

namespace somnara {

// Only the low eight bits are kept: 258 gives exit code 2.
void runtime_error(int number) { end_program(number & 0xFF); }

}  // namespace somnara
