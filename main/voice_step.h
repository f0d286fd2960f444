// The one way the phases play a sample.
#pragma once

#include <string>

namespace somnara {

// Sets X_S to the sample's path (its English twin in an English run, see
// localized_files.h) and plays it with P_VOICEPLAY in the given
// mode when the file exists and voice output is on. Both tests are made
// every time, so a missing file is looked for even with voice output off.
void voice_step(std::string path, double mode);

}  // namespace somnara
