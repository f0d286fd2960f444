// DOS names (Windows-1252, backslashes, wildcards) turned into host paths
// below a small folder that holds what the program meets: names in other
// case, an accented name, a folder, a hidden file, a name with no
// Windows-1252 spelling and a link that leads out of the folder. Whatever
// the name, a path handed back must be spelled inside the folder (a link the
// user made there may be followed for reading), and a path for writing must
// stay inside it once links are resolved.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "scratch_folder.h"
#include "services/files/dos_names.h"

namespace {

namespace fs = std::filesystem;

const fs::path& data_folder() {
  static const fs::path folder = [] {
    const std::uint8_t nothing = 0;
    somnara::fuzz::write_scratch_file("run/SOMNARA.TXT", &nothing, 0);
    somnara::fuzz::write_scratch_file("run/Bild1.bmp", &nothing, 0);
    somnara::fuzz::write_scratch_file("run/sam/Willkom.WAV", &nothing, 0);
    somnara::fuzz::write_scratch_file("run/\xC3\x84rger.txt", &nothing, 0);  // UTF-8 capital A umlaut
    somnara::fuzz::write_scratch_file("run/.versteckt", &nothing, 0);
    somnara::fuzz::write_scratch_file("run/\xE2\x98\xBA.txt", &nothing, 0);  // a smiley: no DOS spelling
    somnara::fuzz::write_scratch_file("outside.txt", &nothing, 0);
    const fs::path run = somnara::fuzz::scratch_folder() / "run";
    fs::create_symlink("..", run / "hinaus");
    return fs::canonical(run);
  }();
  return folder;
}

// Below the folder, with no "." or ".." on the way.
bool spelled_inside(const fs::path& path) {
  const fs::path rest = path.lexically_relative(data_folder());
  if (rest.empty()) return false;
  for (const fs::path& part : rest)
    if (part == "." || part == "..") return false;
  return true;
}

bool really_inside(const fs::path& path) {
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(path, ec);
  return !ec && spelled_inside(real);
}

void check(bool ok, const char* what, std::string_view dos_name, const std::optional<fs::path>& found) {
  if (ok) return;
  std::fprintf(stderr, "%s of \"%.*s\" left the folder: %s\n", what, static_cast<int>(dos_name.size()), dos_name.data(),
               found->c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view dos_name(reinterpret_cast<const char*>(data), size);
  const auto found = somnara::find_dos_file(data_folder(), dos_name);
  check(!found || spelled_inside(*found), "reading", dos_name, found);
  const auto written = somnara::dos_file_for_writing(data_folder(), dos_name);
  check(!written || really_inside(*written), "writing", dos_name, written);
  return 0;
}
