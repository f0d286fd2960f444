/*
 * Gives fuzz code real files to read. The folder gets a unique name under the system's temporary
 * directory and goes, with its contents, when static objects are destroyed at normal exit; an
 * abort leaves it behind.
 */
#include "scratch_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace somnara::fuzz {
namespace {

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp writes the final name over the X's, so this must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "somnara-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

const fs::path& scratch_folder() {
  static const ScratchFolder folder;
  return folder.path();
}

fs::path write_scratch_file(const fs::path& relative, const std::uint8_t* data, std::size_t size) {
  const fs::path path = scratch_folder() / relative;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::perror(path.c_str());
    std::abort();
  }
  return path;
}

}  // namespace somnara::fuzz
