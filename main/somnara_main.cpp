// The program's entry: the command line, the real window, then the main
// sequence.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "backends/sdl/sdl_platform.h"
#include "main/command_line.h"
#include "main/data_folder.h"
#include "main/program.h"
#include "services/text/translation.h"

namespace {

int refuse(const std::string& program, const std::string& problem) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(), problem.c_str(),
               program.c_str());
  return somnara::kUsageExit;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "somnara";
  const somnara::CommandLine line = somnara::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case somnara::CommandLine::Action::Help: {
      // The scope has to be in place before usage_text() is called and live until the text is
      // built, since no run has set a language yet.
      const somnara::LanguageScope language(
          somnara::choose_language(line.language, somnara::read_locale_environment()));
      std::fputs(somnara::usage_text(program).c_str(), stdout);
      return 0;
    }
    case somnara::CommandLine::Action::Version:
      std::fputs(somnara::version_text().c_str(), stdout);
      return 0;
    case somnara::CommandLine::Action::Refuse:
      return refuse(program, line.problem);
    case somnara::CommandLine::Action::Run:
      break;
  }
  std::error_code ec;
  // With the error code passed in, a path that cannot be examined gives false instead of throwing.
  // It is therefore refused like a missing folder, which matters because this test stands outside
  // the try block.
  if (line.data && !std::filesystem::is_directory(*line.data, ec))
    return refuse(program, "no data folder at '" + line.data->string() + "'");

  try {
    const std::filesystem::path data =
        somnara::find_data_folder(line.data, somnara::running_program_dir(), std::filesystem::current_path());
    somnara::SdlOptions sdl;
    // Only "integer" selects integer scaling; any other value that passed the parser gives sharp.
    // Without the option the default in SdlOptions stays.
    if (line.scale) sdl.scale = *line.scale == "integer" ? somnara::ScaleMode::integer : somnara::ScaleMode::sharp;
    if (line.fullscreen) {
      sdl.fullscreen = *line.fullscreen;
      // Set only when the command line decided, so that an explicit "off" can be told from no
      // choice at all.
      sdl.fullscreen_chosen = true;
    }
    // Created inside the try block so that unwinding destroys it before a handler below runs.
    auto platform = somnara::make_sdl_platform(sdl);
    somnara::RunOptions options;
    // Gentle mode wins over the flash setting: flash true with gentle true gives false here.
    options.flash = line.flash && !line.gentle;
    options.gentle = line.gentle;
    options.language = somnara::choose_language(line.language, somnara::read_locale_environment());
    return somnara::run_program(*platform, data, somnara::Observer::none(), options);
  } catch (const somnara::SignalExit& e) {
    // The platform is gone by now: windows closed, sound stopped.
    return e.code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    return 1;
  }
}
