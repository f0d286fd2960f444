#include "services/files/file_channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace somnara {
namespace {

int open_flags(FileMode mode) {
  switch (mode) {
    case FileMode::Input:
      return O_RDONLY;
    case FileMode::Output:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case FileMode::Append:
      return O_WRONLY | O_CREAT | O_APPEND;
    case FileMode::Update:
      return O_RDWR;  // an existing file only
    case FileMode::Random:
      return O_RDWR | O_CREAT;
  }
  return O_RDONLY;
}

}  // namespace

std::unique_ptr<FileChannel> FileChannel::open(const std::filesystem::path& path, FileMode mode,
                                               std::int16_t record_length) {
  // Non-blocking only for the opening itself, so that a pipe found under the
  // name cannot hang the program before it is turned away below.
  const int fd = ::open(path.c_str(), open_flags(mode) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return std::unique_ptr<FileChannel>(new FileChannel(fd, mode, record_length));
}

FileChannel::~FileChannel() { ::close(fd_); }

int FileChannel::peek(std::size_t ahead) {
  while (end_ - pos_ <= ahead) {
    if (pos_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
      end_ -= pos_;
      pos_ = 0;
    }
    ssize_t n;
    do {
      n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return -1;  // a read error ends the file like its end does
    end_ += static_cast<std::size_t>(n);
  }
  return static_cast<unsigned char>(buffer_[pos_ + ahead]);
}

int FileChannel::get() {
  const int c = peek(0);
  if (c >= 0) ++pos_;
  return c;
}

bool FileChannel::read_line(std::string& line) {
  std::string piece;
  piece.reserve(kLineBuffer);
  for (;;) {
    const int c = get();
    if (c < 0) return false;
    if (c == '\n') {
      if (!piece.empty() && piece.back() == '\r') piece.pop_back();
      break;
    }
    piece.push_back(static_cast<char>(c));
    if (piece.size() == kLineBuffer) {
      // A line end right behind a full buffer still belongs to this piece:
      // a line of exactly 256 bytes reads as one line and no empty line
      // follows it, and a carriage return is removed before its line feed
      // wherever the piece boundary falls.
      if (peek(0) == '\n') {
        get();
        if (piece.back() == '\r') piece.pop_back();
      } else if (peek(0) == '\r' && peek(1) == '\n') {
        get();
        get();
      }
      break;
    }
  }
  line = std::move(piece);
  return true;
}

}  // namespace somnara
