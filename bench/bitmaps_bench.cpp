// How long pictures take: decoding every file of the BMP Suite (good,
// questionable and bad) from memory, and loading and drawing three 24-bit
// pictures of the sizes the program shows (logo, title, portrait) through
// G_LOADBMP and G_PUTARR. Medians of several runs.
//
//   build/bench/bitmaps_bench [BMPSUITE_DIR]
#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "services/pictures/image_decode.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Calls f the given number of times, times each call by itself and returns the middle of the
// sorted times, so one slow run doesn't shift the figure. An odd count has a true middle: 21 runs
// give index 10, the eleventh time. The count must be at least 1, since an empty list has no
// middle to read.
template <class F>
double median_ms(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto begin = Clock::now();
    f();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The suite kept with the tests.
fs::path default_suite() { return fs::path(__FILE__).parent_path() / ".." / "tests" / "data" / "bmpsuite"; }

std::vector<std::uint8_t> read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A file that can't be opened comes back as an empty vector, not as an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 24-bit picture of soft noise, so that nothing about it is special.
bool write_picture(const fs::path& path, int w, int h, unsigned seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_BGR24);
  if (s == nullptr) return false;
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, because SDL pads them to four bytes: 285 pixels take 855 bytes
    // but a row spans 856.
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    // x counts bytes, so the three channels of a pixel get separate noise. The sum wraps at 256:
    // at x 1247, y 130 the ramp gives 459, stored as 203 before noise.
    for (int x = 0; x < w * 3; ++x) row[x] = static_cast<std::uint8_t>((x + y) / 3 + rng() % 32);
  }
  // The result is kept so that the surface is freed whether or not saving worked.
  const bool ok = SDL_SaveBMP(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path suite = argc > 1 ? fs::path(argv[1]) : default_suite();

  // ---- the BMP Suite ----
  std::vector<std::vector<std::uint8_t>> files;
  std::size_t bytes = 0;
  for (const char* folder : {"g", "q", "b"}) {
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(suite / folder))
      if (e.is_regular_file()) paths.push_back(e.path());
    // Directory order is unspecified; sorting makes every run decode in the same order.
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
      files.push_back(read_all(p));
      bytes += files.back().size();
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "no BMP Suite at %s\n", suite.c_str());
    return 1;
  }
  int pictures = 0;
  // This untimed pass decodes each file once before the measured runs begin.
  for (const auto& f : files) pictures += somnara::decode_picture(f).has_value();
  const double suite_ms = median_ms(21, [&] {
    for (const auto& f : files) (void)somnara::decode_picture(f);
  });
  std::printf("BMP Suite: %zu files (%zu KiB), %d give a picture\n", files.size(), bytes / 1024, pictures);
  std::printf("  decode all from memory: %.2f ms (median of 21), %.1f us per file\n", suite_ms,
              suite_ms * 1000.0 / static_cast<double>(files.size()));

  // ---- the program's three pictures ----
  const fs::path dir = fs::temp_directory_path() / ("somnara_bitmaps_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir / "BILD");
  const struct {
    const char* name;
    int w, h;
  } kPictures[] = {{"ZODIZEVE.BMP", 285, 163}, {"SOMNARA.BMP", 416, 131}, {"KALMERDI.BMP", 200, 220}};
  // The pictures get seeds 1, 2 and 3, so they differ from each other but repeat from run to run.
  unsigned seed = 1;
  for (const auto& p : kPictures)
    if (!write_picture(dir / "BILD" / p.name, p.w, p.h, seed++)) {
      std::fprintf(stderr, "cannot write %s\n", p.name);
      return 1;
    }

  somnara::HeadlessPlatform platform(640, 480);
  somnara::ServicesScope scope(platform, platform);
  // Must come before the loads, whose names start at BILD and are relative to this folder.
  scope.services().working_dir = dir;
  somnara::G_OPENW6(1, 0, 0, somnara::G_XRES(), somnara::G_YRES(), 0);
  std::uint16_t handles[3] = {};
  const double load_ms = median_ms(51, [&] {
    for (int i = 0; i < 3; ++i) {
      // Zero marks a slot not loaded yet, so the first run frees nothing. Later runs free the old
      // picture within the timed part, and the last run's handles stay loaded for the drawing
      // below.
      if (handles[i] != 0) somnara::G_FREEBMP(handles[i]);
      handles[i] = somnara::G_LOADBMP(std::string("BILD\\") + kPictures[i].name);
    }
  });
  const double draw_ms = median_ms(51, [&] {
    for (std::uint16_t h : handles) somnara::G_PUTARR(0, 0, h, 0);
  });
  std::printf("Program's pictures (285x163, 416x131, 200x220, 24-bit):\n");
  std::printf("  load all three (read, decode, store): %.3f ms (median of 51)\n", load_ms);
  std::printf("  draw all three (G_PUTARR):            %.3f ms (median of 51)\n", draw_ms);
  fs::remove_all(dir);
  return 0;
}
