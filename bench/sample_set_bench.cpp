// What the program's samples cost when they are loaded at the start: the
// memory the kept ones take (the short ones, in their stored format; long
// music is read from its file as it plays) against the budget, the growth
// of the process, and the time the loading takes;
// and the loudness of the speaker's tones and the beep as they are made.
//
//   build/bench/sample_set_bench [SAM_DIR]   (default: build/run/SAM)
#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/sdl_audio.h"
#include "common/loudness.h"
#include "quiet_sound_device.h"
#include "services/sound/tone_synth.h"

namespace {

namespace fs = std::filesystem;

double mib(double bytes) { return bytes / (1 << 20); }

double loudness(const std::vector<std::int16_t>& stereo, int rate) {
  std::vector<double> frames(stereo.begin(), stereo.end());
  for (double& v : frames) v /= 32768.0;
  const std::optional<somnara::tools::Loudness> measured = somnara::tools::measure_loudness(frames, 2, rate);
  return measured ? measured->lufs : -HUGE_VAL;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::path("build/run/SAM");
  std::vector<std::string> paths;
  std::uintmax_t file_bytes = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    paths.push_back(entry.path().string());
    file_bytes += entry.file_size();
  }
  std::sort(paths.begin(), paths.end());

  const auto platform = somnara::bench::quiet_sound_platform();
  if (platform == nullptr) {
    std::fprintf(stderr, "no sound device\n");
    return 1;
  }
  auto& audio = dynamic_cast<somnara::SdlAudio&>(platform->audio());
  const long before = somnara::bench::resident_bytes();
  const auto begin = std::chrono::steady_clock::now();
  audio.preload(paths);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  const long after = somnara::bench::resident_bytes();

  std::printf("samples in %s: %zu files, %.1f MiB on disk\n", dir.c_str(), paths.size(),
              mib(static_cast<double>(file_bytes)));
  std::printf("kept after loading: %zu samples, %.1f MiB (budget %.0f MiB)\n", audio.kept_count(),
              mib(static_cast<double>(audio.kept_bytes())), mib(static_cast<double>(somnara::SdlAudio::kKeptBudget)));
  std::printf("process grew by %.1f MiB; loading took %.0f ms\n", mib(static_cast<double>(after - before)), ms);

  constexpr int kRate = 44100;
  for (int f : {8000, 5000, 3000, 2000, 500}) {
    const auto tone = somnara::square_wave(somnara::speaker_frequency(f), kRate, 2, 3 * kRate, somnara::kToneLevel);
    std::printf("tone %4d Hz: %.1f LUFS\n", f, loudness(tone, kRate));
  }
  const auto beep = somnara::soft_beep(800.0, kRate, 2, 3 * kRate, somnara::kBeepLevel);
  std::printf("default beep (held 3 s): %.1f LUFS\n", loudness(beep, kRate));
}
