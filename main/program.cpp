#include "main/program.h"

#include "services/runtime.h"
#include "services/somnara_services.h"

namespace somnara {

int run_program(Platform& platform) {
  ServicesScope scope(platform);
  try {
    somnara_main();
    end_program(0);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace somnara
