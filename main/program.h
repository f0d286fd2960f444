#pragma once

#include <filesystem>

#include "main/run_options.h"
#include "services/observer.h"
#include "services/platform/platform.h"

namespace somnara {

// Runs the whole program on a platform, with its files below working_dir,
// and returns its exit code. The observer watches the run (for tests).
int run_program(Platform& platform, const std::filesystem::path& working_dir = std::filesystem::current_path(),
                Observer& observer = Observer::none(), const RunOptions& options = {});

// The main sequence (main/main_sequence.cpp); ends by throwing ProgramExit.
// The process entry, main(), is in main/somnara_main.cpp.
void main_sequence();

}  // namespace somnara
