// The signals by which the system asks a desktop program to end: SIGTERM
// (kill, timeout, a logout), SIGINT and SIGHUP. While an SdlSignals exists
// they are caught instead of killing the program: the first one is noted and
// each wakes SDL's event wait with an event of its own, so that the platform
// sees it at once and can end the run with its windows and sound shut down.
#pragma once

#include <signal.h>

#include <array>
#include <thread>

namespace somnara {

class SdlSignals {
 public:
  // Needs SDL's events running; SDL must not catch these signals itself
  // (SDL_HINT_NO_SIGNAL_HANDLERS). Only one may exist at a time.
  SdlSignals();
  ~SdlSignals();
  SdlSignals(const SdlSignals&) = delete;
  SdlSignals& operator=(const SdlSignals&) = delete;

  // The number of the first signal caught, 0 while none has come.
  int caught() const;

 private:
  static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

  std::array<int, 2> wake_pipe_{-1, -1};  // read end, write end
  std::array<struct sigaction, kSignals.size()> previous_{};
  std::thread watcher_;
};

}  // namespace somnara
