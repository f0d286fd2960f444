#include "backends/sdl/sdl_signals.h"

#include <SDL2/SDL_events.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace somnara {
namespace {

// What the handler touches: lock-free atomics only, and write(), which is
// safe in a signal handler where SDL_PushEvent (it takes a lock) is not.
std::atomic<int> g_caught{0};
std::atomic<int> g_wake_fd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr char kWake = 1;
constexpr char kStop = 0;

extern "C" void on_signal(int signal) {
  const int saved_errno = errno;
  int none = 0;
  g_caught.compare_exchange_strong(none, signal);
  const int fd = g_wake_fd.load();
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t n = write(fd, &kWake, 1);
  }
  errno = saved_errno;
}

// Turns each byte of the pipe into an SDL event, which (unlike the signal)
// wakes the main thread's SDL_WaitEventTimeout.
void watch(int fd, Uint32 event_type) {
  for (;;) {
    char byte = kStop;
    const ssize_t n = read(fd, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || byte == kStop) return;
    SDL_Event e{};
    e.type = event_type;
    SDL_PushEvent(&e);
  }
}

}  // namespace

SdlSignals::SdlSignals() {
  if (pipe2(wake_pipe_.data(), O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("cannot make the signal pipe: ") + std::strerror(errno));
  // A handler must never block, not even on a pipe full of wake-ups.
  fcntl(wake_pipe_[1], F_SETFL, O_NONBLOCK);
  g_caught = 0;
  g_wake_fd = wake_pipe_[1];
  Uint32 event_type = SDL_RegisterEvents(1);
  if (event_type == static_cast<Uint32>(-1)) event_type = SDL_USEREVENT;
  try {
    watcher_ = std::thread(watch, wake_pipe_[0], event_type);
  } catch (...) {
    g_wake_fd = -1;
    close(wake_pipe_[0]);
    close(wake_pipe_[1]);
    throw;
  }

  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  // System calls that a signal interrupts carry on, so the rest of the
  // program never meets EINTR.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &previous_[i]);
    // A signal the program was started to ignore (nohup) stays ignored.
    if (previous_[i].sa_handler == SIG_IGN) continue;
    sigaction(kSignals[i], &action, nullptr);
  }
}

SdlSignals::~SdlSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  g_wake_fd = -1;
  [[maybe_unused]] const ssize_t n = write(wake_pipe_[1], &kStop, 1);
  watcher_.join();
  close(wake_pipe_[0]);
  close(wake_pipe_[1]);
}

int SdlSignals::caught() const { return g_caught.load(); }

}  // namespace somnara
