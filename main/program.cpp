#include "main/program.h"

#include "main/globals.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace somnara {

int run_program(Platform& platform, const std::filesystem::path& working_dir, Observer& observer) {
  ServicesScope scope(platform, observer);
  scope.services().working_dir = working_dir;
  reset_globals();
  try {
    main_sequence();
    end_program(0);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace somnara
