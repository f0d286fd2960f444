// The photosensitivity analyser on a whole typical level-3 run of the
// program: the frames judged, the run's length on the program's clock, the
// wall time of the run with every frame handed to the analyser and of the
// same run with frames ignored, the time a frame costs, and peak memory.
//
//   build/bench/photosensitivity_bench [RUN_DIR]   (build/run by default)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "command/program_run.h"
#include "common/typical_run.h"
#include "main/program.h"
#include "photosensitivity/analyser.h"

namespace {

namespace fs = std::filesystem;
namespace sp = somnara::photosensitivity;

double seconds_since(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The same run with nothing done for a frame shown: what the program costs alone.
double unjudged_run(const fs::path& run_dir, int level) {
  somnara::HeadlessPlatform platform(640, 480);
  somnara::script_typical_run(platform, level);
  platform.set_on_present([](somnara::Micros, const somnara::Framebuffer&) {});
  const auto begin = std::chrono::steady_clock::now();
  somnara::run_program(platform, run_dir, platform);
  return seconds_since(begin);
}

}  // namespace

int main(int argc, char** argv) {
  sp::Request request;
  request.level = 3;
  request.data = argc > 1 ? fs::path(argv[1]) : fs::path(SOMNARA_RUN_DIR);
  sp::Analyser analyser;
  const auto begin = std::chrono::steady_clock::now();
  sp::ProgramRun run;
  try {
    run = sp::judge_program_run(request, analyser);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  const sp::Report report = analyser.finish(run.seconds);
  const double judged = seconds_since(begin);
  const double unjudged = unjudged_run(*request.data, request.level);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double frames = static_cast<double>(report.frames);
  std::printf("level 3: exit %d, %ld frames judged (%ld shown) in %.1f s on the program's clock\n", run.exit_code,
              report.frames, run.frames_shown, run.seconds);
  std::printf("wall: %.2f s unjudged, %.2f s judged\n", unjudged, judged);
  std::printf(
      "per frame: %.3f ms judged, %.3f ms of it copying and judging the frame (target: a judged run within 60 s)\n",
      judged * 1e3 / frames, (judged - unjudged) * 1e3 / frames);
  std::printf("peak memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::printf("verdicts: %s\n", report.pass() ? "all pass" : "some fail");
  return run.exit_code;
}
