/*
 * Resolves a sample's localized path into the shared X_S, then plays it only if it exists and
 * D_SAMPL is 1.
 */
#include "main/voice_step.h"

#include "main/globals.h"
#include "main/localized_files.h"
#include "main/screen_elements.h"
#include "services/somnara_services.h"

namespace somnara {

void voice_step(std::string path, double mode) {
  X_S = localized_file(path);
  const bool present = G_EXIST(X_S) != 0;
  const bool voice_on = D_SAMPL == 1;
  if (present && voice_on) P_VOICEPLAY(X_S, mode);
}

}  // namespace somnara
