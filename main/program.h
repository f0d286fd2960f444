#pragma once

#include <filesystem>

#include "services/observer.h"
#include "services/platform/platform.h"

namespace somnara {

// Runs the whole program on a platform, with its files below working_dir,
// and returns its exit code. The observer watches the run (for tests).
int run_program(Platform& platform, const std::filesystem::path& working_dir = std::filesystem::current_path(),
                Observer& observer = Observer::none());

// The main sequence; ends by throwing ProgramExit.
void somnara_main();

}  // namespace somnara
