#include "services/sound/wav_header.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "services/sound/wav_format.h"

namespace somnara {
namespace {

bool is(const std::uint8_t* p, const char* fourcc) { return std::memcmp(p, fourcc, 4) == 0; }

// The file's bytes, from memory or read from the file through a window, so
// that walking thousands of small chunks costs a few reads, not one each.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> all) : size_(all.size()), window_(all) {}
  Bytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

  std::uint64_t size() const { return size_; }

  // The bytes at [offset, offset + n) the file holds; fewer at its end.
  std::span<const std::uint8_t> at(std::uint64_t offset, std::size_t n) {
    if (offset >= size_) return {};
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - offset));
    if (offset < window_start_ || offset + n > window_start_ + window_.size()) {
      if (fd_ < 0 || n > buffer_.size()) return {};
      const ssize_t got = pread(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(offset));
      window_start_ = offset;
      window_ = std::span<const std::uint8_t>(buffer_.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
      n = std::min(n, window_.size());
    }
    return window_.subspan(offset - window_start_, n);
  }

 private:
  int fd_ = -1;
  std::uint64_t size_;
  std::uint64_t window_start_ = 0;
  std::span<const std::uint8_t> window_;
  std::array<std::uint8_t, 4096> buffer_{};
};

// SDL stops after this many chunks, so that a file of tiny chunks costs
// little; so do we, to find what it finds.
constexpr int kMaxChunks = 10000;

struct Chunk {
  std::uint64_t offset = 0;  // of its data, past the 8-byte header
  std::uint32_t size = 0;
};

// The first "fmt " and "data" chunks, walked as SDL walks them: up to the
// RIFF size (or 4 GB when it is zero) and ending at the first "data".
bool find_chunks(Bytes& in, Chunk& fmt, Chunk& data) {
  const std::span<const std::uint8_t> riff = in.at(0, 12);
  if (riff.size() < 12 || !is(riff.data(), "RIFF") || !is(riff.data() + 8, "WAVE")) return false;
  const std::uint32_t riff_size = wav::le32(riff.data() + 4);
  const std::uint64_t riff_end = 8 + static_cast<std::uint64_t>(riff_size == 0 ? UINT32_MAX : riff_size);
  bool have_fmt = false;
  std::uint64_t next = 12;
  for (int count = 0; next < riff_end; ++count) {
    if (count == kMaxChunks) return false;
    const std::span<const std::uint8_t> head = in.at(next, 8);
    if (head.size() < 8) return false;
    const Chunk chunk{next + 8, wav::le32(head.data() + 4)};
    if (is(head.data(), "fmt ")) {
      // SDL keeps the first; other readers keep the last.
      if (have_fmt) return false;
      fmt = chunk;
      have_fmt = true;
    } else if (is(head.data(), "data")) {
      data = chunk;
      return have_fmt;
    }
    next = chunk.offset + chunk.size + (chunk.size & 1);
  }
  return false;
}

std::optional<WavHeader> read_header(Bytes& in) {
  Chunk fmt;
  Chunk data;
  if (!find_chunks(in, fmt, data)) return std::nullopt;
  WavHeader h;
  if (!wav::read_format(h, in.at(fmt.offset, std::min<std::size_t>(fmt.size, wav::kMaxFmtBytes)))) return std::nullopt;
  h.data_offset = data.offset;
  h.data_claimed = data.size;
  // The whole header was read, so the data begins within the file.
  h.data_bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(data.size, in.size() - data.offset));
  h.file_bytes = in.size();
  return h;
}

}  // namespace

std::int64_t WavHeader::frames() const {
  if (block_align <= 0) return 0;
  return static_cast<std::int64_t>(data_bytes / static_cast<std::uint32_t>(block_align)) * frames_per_block;
}

Micros WavHeader::duration() const { return rate <= 0 ? 0 : frames() * 1000000 / rate; }

std::optional<WavHeader> read_wav_header(std::span<const std::uint8_t> file) {
  Bytes in(file);
  return read_header(in);
}

std::optional<WavHeader> read_wav_header(const std::string& host_path) {
  const int fd = open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<WavHeader> header;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    Bytes in(fd, static_cast<std::uint64_t>(st.st_size));
    header = read_header(in);
  }
  close(fd);
  return header;
}

bool within_sample_limits(const WavHeader& header) {
  // The length is the one the header claims, at least what the file holds:
  // SDL allocates all of the claim before it reads.
  WavHeader claimed = header;
  claimed.data_bytes = header.data_claimed;
  return header.rate >= kMinSampleRate && header.rate <= kMaxSampleRate && header.channels <= kMaxSampleChannels &&
         header.block_align * 8 >= header.channels * header.bits_per_sample &&
         header.data_claimed <= kMaxSampleDataBytes && header.file_bytes <= kMaxSampleFileBytes &&
         claimed.duration() <= kMaxSampleLength;
}

}  // namespace somnara
