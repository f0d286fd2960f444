// How long the manual viewer takes for one page: the first page of the
// manual shipped in the run folder against a page of 19 lines of 256
// carriage returns each, where nearly every carriage return scrolls the
// window, and a page where a letter stands between the carriage returns so
// that each of them scrolls on its own. All end with Esc at the page prompt and a key at the final one.
// Medians of several runs.
//
//   build/bench/manual_page_bench [RUN_DIR]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "closing/manual_viewer.h"
#include "main/globals.h"
#include "main/own_texts.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const somnara::Event kEsc = somnara::Event::key(1, 0x1B, 27);
const somnara::Event kSpace = somnara::Event::key(57, 0x20, 32);

// One showing of the first page in a fresh machine; wall milliseconds.
double first_page_ms(const fs::path& dir) {
  somnara::HeadlessPlatform p;
  p.answer(somnara::ReadPoint::KeyGet, {kEsc});
  p.answer(somnara::ReadPoint::KeyGet, {kSpace});
  somnara::ServicesScope scope(p, p);
  scope.services().working_dir = dir;
  somnara::reset_globals();
  somnara::X_VERSION = std::string(somnara::kVersionLine);
  somnara::G_OPENW6(1, 0, 0, somnara::G_XRES(), somnara::G_YRES(), 0);
  const auto begin = Clock::now();
  somnara::P_HANDBUCH();
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

double median_ms(const fs::path& dir, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(first_page_ms(dir));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A manual of 19 equal lines and the end marker.
void write_page(const fs::path& dir, const std::string& line) {
  fs::create_directories(dir);
  std::ofstream out(dir / "SOMNARA.TXT", std::ios::binary);
  for (int i = 0; i < 19; ++i) out << line << "\r\n";
  out << "***\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path run_dir =
      argc > 1 ? fs::path(argv[1]) : fs::canonical(fs::path(argv[0])).parent_path().parent_path() / "run";
  if (!fs::exists(run_dir / "SOMNARA.TXT")) {
    std::fprintf(stderr, "no manual in %s\n", run_dir.string().c_str());
    return 1;
  }
  std::string pattern = (fs::temp_directory_path() / "manual_page_bench.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path cr_dir = fs::path(pattern) / "returns", lettered_dir = fs::path(pattern) / "lettered";
  // Each line fills the 256-byte line buffer; the pair at its end is the
  // line end itself.
  write_page(cr_dir, std::string(256, '\r'));
  std::string lettered;
  for (int i = 0; i < 128; ++i) lettered += "x\r";
  write_page(lettered_dir, lettered);

  const int runs = 5;
  const double shipped = median_ms(run_dir, runs);
  const double carriage_returns = median_ms(cr_dir, runs);
  const double letters = median_ms(lettered_dir, runs);
  fs::remove_all(pattern);
  std::printf("manual first page, shipped: %.2f ms\n", shipped);
  std::printf("page of 19 lines x 256 carriage returns: %.2f ms (%.1fx the shipped page; target at most 10x)\n",
              carriage_returns, carriage_returns / shipped);
  std::printf("page of 19 lines x 128 letters and carriage returns: %.2f ms (%.1fx the shipped page)\n", letters,
              letters / shipped);
  return 0;
}
