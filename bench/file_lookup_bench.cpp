// How long a DOS-name lookup takes in a crowded folder: 100,000 files in
// SAM\ of a temporary working directory, written, then dated a minute back
// (or with "ahead", a day ahead of the clock, as an archive from a machine
// whose clock ran ahead leaves it) and left alone for a few seconds as an
// installed folder would be. Looked up by their exact name, in another
// case, by wildcard and by a name that is not there. The first lookup is
// timed on its own; the rest are medians, and the processor time of a
// hundred exact lookups.
//
//   build/bench/file_lookup_bench [FILE_COUNT [ahead]]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "services/files/dos_names.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double lookup_ms(const fs::path& base, const std::string& name, bool& found) {
  const auto begin = Clock::now();
  found = somnara::find_dos_file(base, name).has_value();
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string sample_name(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "S%d.WAV", 100000 + i);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  const fs::path base = fs::temp_directory_path() / ("somnara_lookup_bench_" + std::to_string(::getpid()));
  fs::create_directories(base / "SAM");
  for (int i = 0; i < count; ++i) std::ofstream(base / "SAM" / sample_name(i)) << "RIFF";
  const bool ahead = argc > 2 && std::string(argv[2]) == "ahead";
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(base / "SAM", ahead ? now + std::chrono::hours(24) : now - std::chrono::minutes(1));
  std::this_thread::sleep_for(std::chrono::seconds(5));
  std::printf("%d files in SAM\\, dated %s\n", count, ahead ? "a day ahead" : "a minute back");

  bool found = false;
  const double first = lookup_ms(base, "SAM\\" + sample_name(count / 2), found);
  std::printf("  first lookup:                 %9.3f ms (%s)\n", first, found ? "found" : "missing");
  const struct {
    const char* what;
    std::string name;
  } kLookups[] = {
      {"exact name", "SAM\\" + sample_name(count / 2)},
      {"other case", "sam\\s" + sample_name(count - 1).substr(1)},
      {"wildcard *.*", "SAM\\*.*"},
      {"wildcard, last file", "SAM\\S?" + sample_name(count - 1).substr(2)},
      {"missing name", "SAM\\NOPE.WAV"},
  };
  for (const auto& l : kLookups) {
    std::vector<double> ms;
    for (int i = 0; i < 21; ++i) ms.push_back(lookup_ms(base, l.name, found));
    std::sort(ms.begin(), ms.end());
    std::printf("  %-29s %9.3f ms median of 21 (%s)\n", l.what, ms[ms.size() / 2], found ? "found" : "missing");
  }
  const double cpu_before = cpu_ms();
  for (int i = 0; i < 100; ++i) lookup_ms(base, "SAM\\" + sample_name(i * (count / 100)), found);
  std::printf("  processor time, 100 exact:    %9.3f ms\n", cpu_ms() - cpu_before);
  fs::remove_all(base);
  return 0;
}
