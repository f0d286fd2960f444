// How long a DOS-name lookup takes in a crowded folder: 100,000 files in
// SAM\ of a temporary working directory (written, then dated a minute back
// as an installed folder would be), looked up by their exact name, in
// another case, by wildcard and by a name that is not there. The first
// lookup is timed on its own; the rest are medians.
//
//   build/bench/file_lookup_bench [FILE_COUNT]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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
  fs::last_write_time(base / "SAM", fs::last_write_time(base / "SAM") - std::chrono::minutes(1));
  std::printf("%d files in SAM\\\n", count);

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
  fs::remove_all(base);
  return 0;
}
