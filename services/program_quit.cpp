/*
 * Ends the program with exit code 0; end_program throws, so control does not come back.
 */
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace somnara {

void G_QUIT() { end_program(0); }

}  // namespace somnara
