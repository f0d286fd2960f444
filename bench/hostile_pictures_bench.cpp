// What each hostile picture costs through G_LOADBMP: the time to load (or
// refuse) it, the processor time of the whole child (the wall time suffers
// when the machine is busy, this does not), and the peak memory of a process
// that loads only that file, as the program would load it in place of one of
// its pictures. Each file runs in a child process of its own, stopped after
// the time limit (its figures are then those up to that point).
//
//   build/bench/hostile_pictures_bench [SECONDS_LIMIT] [FILE...]
// With no files: every file in build/hostile/ (made by
// tests/data/hostile/make_hostile.py when the tests are built).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  double ms = 0;
  bool loaded = false;
};

double ms_of(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// In the child: load the file as the program does, report through a pipe.
[[noreturn]] void load_and_report(const fs::path& file, int out) {
  somnara::HeadlessPlatform platform(640, 480);
  somnara::ServicesScope scope(platform, platform);
  scope.services().working_dir = file.parent_path();
  const auto begin = std::chrono::steady_clock::now();
  const std::uint16_t handle = somnara::G_LOADBMP(file.filename().string());
  Result r;
  r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  r.loaded = handle != 0;
  (void)!write(out, &r, sizeof r);
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned limit = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 120;
  std::vector<fs::path> files(argv + std::min(argc, 2), argv + argc);
  if (files.empty()) {
    const fs::path dir = fs::path(SOMNARA_BINARY_DIR) / "hostile";
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file() && e.path().filename() != "made") files.push_back(e.path());
    std::sort(files.begin(), files.end());
  }
  std::printf("%-26s %10s  %-8s %12s %12s %10s\n", "file", "bytes", "result", "time ms", "CPU ms", "peak MiB");
  std::fflush(stdout);  // before the children copy the buffer
  for (const auto& file : files) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
      close(pipe_ends[0]);
      alarm(limit);
      load_and_report(file, pipe_ends[1]);
    }
    close(pipe_ends[1]);
    Result r;
    const bool reported = read(pipe_ends[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto size = static_cast<unsigned long long>(fs::file_size(file));
    const std::string time = reported ? std::to_string(std::lround(r.ms)) : "> " + std::to_string(limit * 1000);
    std::printf("%-26s %10llu  %-8s %12s %12.0f %10.1f\n", file.filename().c_str(), size,
                !reported  ? "stopped"
                : r.loaded ? "loaded"
                           : "refused",
                time.c_str(), ms_of(usage.ru_utime) + ms_of(usage.ru_stime),
                static_cast<double>(usage.ru_maxrss) / 1024);
    std::fflush(stdout);
  }
  return 0;
}
