/*
 * Creates a uniquely named directory, writes test files into it and deletes the whole tree at the
 * end.
 */
#include "support/temp_dir.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "support/media_files.h"

namespace somnara::testing {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "somnara-test-XXXXXX").string();
  // Replaces the X's in place, so templ holds the real name only after this call.
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path p = path_ / relative;
  write_file(p, bytes);
  return p;
}

std::filesystem::path TempDir::write_wav(const std::string& relative, int milliseconds) const {
  const int rate = 8000;
  // Eight samples per millisecond: 1500 ms give 12000.
  const std::vector<std::int16_t> silence(static_cast<std::size_t>(rate * milliseconds / 1000), 0);
  return write(relative, wav_bytes(silence, 1, rate));
}

}  // namespace somnara::testing
