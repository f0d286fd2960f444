// The typical run of the program on the headless platform, as a person
// would answer it: voice output on, the three welcome pages, the manual
// question, the level and START; no key during the induction; the waking
// answered FERTIG three times and ALLES OK; the eleven closing pages.
#pragma once

#include "backends/headless/headless_platform.h"

namespace somnara {

// Scripts the answers of a typical run at `level` (1 LEICHT, 2 MITTEL,
// 3 STARK) into the platform.
void script_typical_run(HeadlessPlatform& platform, int level);

}  // namespace somnara
