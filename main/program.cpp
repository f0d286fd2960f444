/*
 * Sets up one run, plays the main sequence inside it and turns the ProgramExit that ends it into
 * an exit code.
 */
#include "main/program.h"

#include "main/globals.h"
#include "services/runtime.h"
#include "services/somnara_services.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

RunOptions current_options;

// The run's options for as long as it lasts.
class OptionsScope {
 public:
  explicit OptionsScope(const RunOptions& options) { current_options = options; }
  ~OptionsScope() { current_options = {}; }
  OptionsScope(const OptionsScope&) = delete;
  OptionsScope& operator=(const OptionsScope&) = delete;
};

}  // namespace

const RunOptions& run_options() { return current_options; }

int run_program(Platform& platform, const std::filesystem::path& working_dir, Observer& observer,
                const RunOptions& options) {
  // These three scopes are undone in reverse order on every way out, exceptions included: services
  // first, then the language, then the options.
  OptionsScope chosen(options);
  LanguageScope language(options.language);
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
