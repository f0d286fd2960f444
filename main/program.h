#pragma once

#include "services/platform/platform.h"

namespace somnara {

// Runs the whole program on a platform and returns its exit code.
int run_program(Platform& platform);

// The main sequence; ends by throwing ProgramExit.
void somnara_main();

}  // namespace somnara
