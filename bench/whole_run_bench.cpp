// A whole run of the program on the headless platform, with the data files
// of build/run: the wall time it takes at level 3 with no key pressed in the
// induction (median of three runs), and how long the run lasts on the
// program's own clock at each level. Also the flashes of the level-3 run:
// how many, the longest in frames and the smallest interval between two.
//
//   build/bench/whole_run_bench [RUN_DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/typical_run.h"
#include "main/program.h"

namespace {

namespace fs = std::filesystem;
using somnara::Micros;

struct RunResult {
  int exit_code = -1;
  double wall_s = 0;
  Micros virtual_us = 0;
  std::vector<Micros> flashes;
  int longest_flash_frames = 0;
};

RunResult typical_run(const fs::path& run_dir, int level) {
  somnara::HeadlessPlatform p;
  somnara::script_typical_run(p, level);

  RunResult r;
  int white_run = 0;
  p.set_on_present([&](Micros t, const somnara::Framebuffer& fb) {
    const bool white = fb.at(320, 240) == 0xFFFFFF && fb.at(2, 2) == 0xFFFFFF && fb.at(637, 477) == 0xFFFFFF;
    if (white && white_run == 0) r.flashes.push_back(t);
    white_run = white ? white_run + 1 : 0;
    r.longest_flash_frames = std::max(r.longest_flash_frames, white_run);
  });
  const auto begin = std::chrono::steady_clock::now();
  r.exit_code = somnara::run_program(p, run_dir, p);
  r.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  r.virtual_us = p.now();
  // The freshly opened window's white is not a flash: count from the first
  // level tone on.
  Micros first_tone = -1;
  for (const auto& t : p.tones())
    if (t.frequency == 8000) {
      first_tone = t.start;
      break;
    }
  if (first_tone >= 0)
    std::erase_if(r.flashes, [&](Micros t) { return t < first_tone; });
  else
    r.flashes.clear();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path run_dir =
      argc > 1 ? fs::path(argv[1]) : fs::canonical(fs::path(argv[0])).parent_path().parent_path() / "run";
  if (!fs::exists(run_dir / "BILD" / "ZODIZEVE.BMP")) {
    std::fprintf(stderr, "no data files in %s\n", run_dir.string().c_str());
    return 1;
  }
  std::printf("data files: %s\n", run_dir.string().c_str());

  for (int level = 1; level <= 3; ++level) {
    const RunResult r = typical_run(run_dir, level);
    std::printf("level %d: exit %d, run length on the program's clock %.1f s (%.1f min), wall %.2f s\n", level,
                r.exit_code, static_cast<double>(r.virtual_us) / 1e6, static_cast<double>(r.virtual_us) / 6e7,
                r.wall_s);
  }

  std::vector<double> walls;
  RunResult last;
  for (int i = 0; i < 3; ++i) {
    last = typical_run(run_dir, 3);
    walls.push_back(last.wall_s);
  }
  std::sort(walls.begin(), walls.end());
  std::printf("level 3, no key: wall time median %.2f s (min %.2f, max %.2f; target under 10 s)\n", walls[1], walls[0],
              walls[2]);

  Micros smallest = 0;
  for (std::size_t i = 1; i < last.flashes.size(); ++i) {
    const Micros d = last.flashes[i] - last.flashes[i - 1];
    if (i == 1 || d < smallest) smallest = d;
  }
  std::printf("level 3 flashes: %zu, longest %d frame(s), smallest interval %.3f s\n", last.flashes.size(),
              last.longest_flash_frames, static_cast<double>(smallest) / 1e6);
  return 0;
}
