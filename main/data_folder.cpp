/*
 * Picks the folder to read data from by probing candidates on disk, and finds the executable's
 * folder through Linux's /proc. An empty program folder skips both candidates derived from it.
 */
#include "main/data_folder.h"

#include <system_error>

namespace somnara {
namespace {

// One of the three names is enough; a lookup error counts as absent instead of throwing.
bool holds_data(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const char* name : {"BILD", "SAM", "SOMNARA.TXT"})
    if (std::filesystem::exists(dir / name, ec)) return true;
  return false;
}

}  // namespace

std::filesystem::path find_data_folder(const std::optional<std::filesystem::path>& given,
                                       const std::filesystem::path& program_dir,
                                       const std::filesystem::path& current_dir) {
  // Taken unprobed, so a wrong folder is not silently replaced by another.
  if (given) return std::filesystem::absolute(*given);
  if (!program_dir.empty()) {
    if (holds_data(program_dir)) return program_dir;
    // For /usr/bin this gives /usr/share/somnara.
    const std::filesystem::path installed = program_dir.parent_path() / "share" / "somnara";
    if (holds_data(installed)) return installed;
  }
  return current_dir;
}

std::filesystem::path running_program_dir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace somnara
