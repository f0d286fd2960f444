// What hostile sample files cost the program: for each file, in a process
// of its own, the header check's time and verdict, then the sound device's
// start of the sample (check, decoding and conversion to the mixer's
// format) with its time, and the process's peak memory and how it ended
// (a crash in the decoder or the mixer shows as a signal).
//
//   build/bench/hostile_samples_bench FILE.wav...
//   (tests/data/hostile_wav/make_hostile_wavs.py --large DIR writes the
//   large ones)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "quiet_sound_device.h"
#include "services/sound/wav_header.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

double resident_mib() { return static_cast<double>(somnara::bench::resident_bytes()) / (1 << 20); }

void run(const char* path) {
  auto begin = Clock::now();
  const std::optional<somnara::WavHeader> header = somnara::read_wav_header(path);
  const bool accepted = header && somnara::within_sample_limits(*header);
  std::printf("  header check: %s in %.2f ms\n", accepted ? "accepted" : "refused", ms_since(begin));
  std::fflush(stdout);

  const auto platform = somnara::bench::quiet_sound_platform();
  if (platform == nullptr) {
    std::printf("  no sound device\n");
    return;
  }
  const double before = resident_mib();
  begin = Clock::now();
  const bool started = platform->audio().start_sample(path, false).has_value();
  std::printf("  sound device: %s in %.1f ms (resident %.0f MiB before)\n", started ? "plays it" : "refuses it",
              ms_since(begin), before);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::printf("%s\n", argv[i]);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      run(argv[i]);
      std::_Exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("  peak resident %.0f MiB, %s\n", static_cast<double>(usage.ru_maxrss) / 1024,
                WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "exited");
  }
}
