// A fresh directory for one test, removed afterwards, and small writers of
// the files the program reads.
#pragma once

#include <filesystem>
#include <string>

namespace somnara::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the directory, making its folders.
  std::filesystem::path write(const std::string& relative, const std::string& bytes) const;
  // A silent 16-bit mono PCM WAV of the given length.
  std::filesystem::path write_wav(const std::string& relative, int milliseconds) const;

 private:
  std::filesystem::path path_;
};

}  // namespace somnara::testing
