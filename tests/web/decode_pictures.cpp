// Decodes every .bmp and .pcx file below the folders given, through the
// decoder G_LOADBMP uses, and prints one line a file: what came of it and a
// hash of the pixels and of the colours it gives the window. Built for the
// desktop and for the browser, the two outputs must be the same
// (tests/web/test_web_pictures.py).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "services/pictures/bmp_format.h"
#include "services/pictures/image_decode.h"

namespace {

namespace fs = std::filesystem;
using somnara::Pixel;

// FNV-1a over the pixels as 4 bytes each, least significant first.
std::uint64_t fnv1a(const std::vector<Pixel>& pixels) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const Pixel p : pixels) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (p >> shift) & 0xFFu;
      hash *= 0x100000001b3u;
    }
  }
  return hash;
}

bool is_picture(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".bmp" || ext == ".pcx";
}

std::vector<std::uint8_t> read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The decoder says only whether it made a picture; whether the BMP headers
// were readable tells the two kinds of refusal apart.
std::string describe(const std::vector<std::uint8_t>& bytes) {
  const auto picture = somnara::decode_picture(bytes);
  if (!picture) {
    const bool bmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    if (!bmp) return "refused (no BMP, no PCX picture)";
    return somnara::bmp::parse(bytes) ? "refused (pixels)" : "refused (headers)";
  }
  char line[128];
  std::snprintf(line, sizeof line, "decoded %dx%d pixels %016llx colours %zu %016llx", picture->image.width,
                picture->image.height, static_cast<unsigned long long>(fnv1a(picture->image.pixels)),
                picture->window_colours.size(), static_cast<unsigned long long>(fnv1a(picture->window_colours)));
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER...\n", argv[0]);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const fs::path root = argv[i];
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file() && is_picture(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // decoded and refused, by first folder below the root
    std::map<std::string, std::pair<int, int>> counts;
    for (const auto& file : files) {
      const fs::path relative = file.lexically_relative(root);
      const std::string result = describe(read_all(file));
      std::printf("%s: %s\n", relative.generic_string().c_str(), result.c_str());
      auto& [decoded, refused] = counts[relative.has_parent_path() ? relative.begin()->string() : "."];
      ++(result.starts_with("decoded") ? decoded : refused);
    }
    for (const auto& [folder, count] : counts) {
      std::printf("%s/: %d decoded, %d refused\n", folder.c_str(), count.first, count.second);
    }
  }
  return 0;
}
