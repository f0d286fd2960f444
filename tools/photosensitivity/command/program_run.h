// A whole typical run of the program on the headless platform, every frame
// it shows handed to the analyser on the program's own clock.
#pragma once

#include "command/request.h"
#include "photosensitivity/analyser.h"

namespace somnara::photosensitivity {

struct ProgramRun {
  int exit_code = 0;
  double seconds = 0;  // how long the run lasted on its clock
  long frames_shown = 0;
};

// Throws std::runtime_error when the data files are missing.
ProgramRun judge_program_run(const Request& request, Analyser& analyser);

}  // namespace somnara::photosensitivity
