// Answers for whole runs of the show on the headless platform, read by read.
#pragma once

#include "backends/headless/headless_platform.h"

namespace somnara::testing {

// Voice output on, three welcome pages, the manual read, the manual opened
// from the level choice (Esc at its first page break, a key at its end), the
// level (1 to 3), start, the waking answered, eleven closing pages.
void script_run_with_manual(HeadlessPlatform& p, int level);

// For a folder with the pictures only (no portrait): the boxes that say what
// is missing, the manual's own note, the strong level refused, giving up
// declined, light, start, the waking answered, eleven closing pages.
void script_run_without_files(HeadlessPlatform& p);

}  // namespace somnara::testing
