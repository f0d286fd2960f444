// The program's entry: the real window, then the main sequence.
#include <cstdio>
#include <exception>

#include "main/program.h"
#include "services/platform/sdl/sdl_platform.h"

int main() {
  try {
    auto platform = somnara::make_sdl_platform();
    return somnara::run_program(*platform);
  } catch (const somnara::SignalExit& e) {
    // The platform is gone by now: windows closed, sound stopped.
    return e.code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "somnara: %s\n", e.what());
    return 1;
  }
}
