// What a picture that claims a huge size costs: the time to refuse (or
// decode) each file and the process's peak memory afterwards. The default
// files are small pictures whose headers claim 20000 x 20000 (JPEG and PNG
// inside a BMP) and 30000 x 30000 (PCX). Give one file per run to see the
// peak memory of that file alone.
//
//   build/bench/picture_caps_bench [FILE...]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "services/pictures/image_decode.h"

namespace {

namespace fs = std::filesystem;

fs::path fixture(const char* name) {
  return fs::path(__FILE__).parent_path() / ".." / "tests" / "data" / "oversized" / name;
}

long peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) files.emplace_back(argv[i]);
  if (files.empty()) files = {fixture("jpeg_in_bmp.bmp"), fixture("png_in_bmp.bmp"), fixture("huge.pcx")};
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto begin = std::chrono::steady_clock::now();
    const auto picture = somnara::decode_picture(bytes);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%-16s %6zu bytes: %s in %9.2f ms, peak memory so far %8ld KiB\n", path.filename().c_str(),
                bytes.size(), picture ? "picture" : "refused", ms, peak_kib());
  }
  return 0;
}
