// The web edition's entry: the page has put the data folder in place and
// passes the choices of its start screen as command-line options
// (--no-flash, --gentle); the program then runs on the page's canvas.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "backends/web/web_platform.h"
#include "main/command_line.h"
#include "main/program.h"

namespace {

somnara::WebPlatform* g_platform = nullptr;

// The data folder as the page lays it out in the browser's file system.
constexpr const char* kDataFolder = "/data";

// clang-format off
EM_JS(void, web_program_ended, (int code, const char* problem), {
  if (Module.somnaraEnded) Module.somnaraEnded(code, problem ? UTF8ToString(problem) : "");
});
// clang-format on

}  // namespace

extern "C" {

// The canvas changed size (device pixels) or the device pixel ratio did.
EMSCRIPTEN_KEEPALIVE void somnara_web_resized(int canvas_w, int canvas_h, double css_to_canvas) {
  if (g_platform != nullptr) g_platform->resized(canvas_w, canvas_h, css_to_canvas);
}

// The page's Stop control.
EMSCRIPTEN_KEEPALIVE void somnara_web_stop() {
  if (g_platform != nullptr) g_platform->press_break();
}

}  // extern "C"

int main(int argc, char** argv) {
  const somnara::CommandLine line = somnara::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (line.action != somnara::CommandLine::Action::Run) {
    web_program_ended(2, line.problem.c_str());
    return 2;
  }
  int code = 1;
  std::string problem;
  try {
    auto platform = somnara::make_web_platform(640, 480);
    g_platform = platform.get();
    somnara::RunOptions options;
    options.flash = line.flash && !line.gentle;
    options.gentle = line.gentle;
    options.language = somnara::choose_language(line.language, somnara::read_locale_environment());
    code = somnara::run_program(*platform, kDataFolder, *platform, options);
  } catch (const std::exception& e) {
    problem = e.what();
    std::fprintf(stderr, "somnara: %s\n", e.what());
  }
  g_platform = nullptr;
  web_program_ended(code, problem.c_str());
  return code;
}
