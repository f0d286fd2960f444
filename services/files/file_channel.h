// One open file of the program's numbered channels: the host file, how it
// was opened, and the 2048-byte buffer that line input reads through.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace somnara {

enum class FileMode : char { Input = 'I', Output = 'O', Append = 'A', Update = 'U', Random = 'R' };

class FileChannel {
 public:
  static constexpr std::size_t kReadBuffer = 2048;
  static constexpr std::size_t kLineBuffer = 256;

  // Opens the host file; nothing when it cannot be opened or is no ordinary
  // file (a device or pipe swapped in for it never blocks the program).
  static std::unique_ptr<FileChannel> open(const std::filesystem::path& path, FileMode mode,
                                           std::int16_t record_length);

  ~FileChannel();
  FileChannel(const FileChannel&) = delete;
  FileChannel& operator=(const FileChannel&) = delete;

  FileMode mode() const { return mode_; }
  std::int16_t record_length() const { return record_length_; }
  bool readable() const { return mode_ == FileMode::Input || mode_ == FileMode::Update || mode_ == FileMode::Random; }

  // The next line up to a line feed, which is not stored; a carriage
  // return right before the line feed goes too. A line longer than the
  // 256-byte line buffer comes in pieces of 256 bytes. False when the end
  // of the file comes before the end of the line (what was read of it is
  // lost).
  bool read_line(std::string& line);

 private:
  FileChannel(int fd, FileMode mode, std::int16_t record_length)
      : fd_(fd), mode_(mode), record_length_(record_length) {}

  // The byte `ahead` places from the read position, or -1 past the end.
  int peek(std::size_t ahead);
  int get();

  int fd_;
  FileMode mode_;
  std::int16_t record_length_;
  std::array<char, kReadBuffer> buffer_{};
  std::size_t pos_ = 0, end_ = 0;
};

}  // namespace somnara
