#include "services/sound/wav_header.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace somnara {
namespace {

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | static_cast<std::uint32_t>(u16(p + 2)) << 16; }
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

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kMsAdpcm = 2;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kALaw = 6;
constexpr std::uint16_t kMuLaw = 7;
constexpr std::uint16_t kImaAdpcm = 0x11;
constexpr std::uint16_t kExtensible = 0xFFFE;

// SDL stops after this many chunks, so that a file of tiny chunks costs
// little; so do we, to find what it finds.
constexpr int kMaxChunks = 10000;
// SDL reads no more of the "fmt " chunk: the most MS ADPCM needs.
constexpr std::size_t kMaxFmtBytes = 1046;

struct Chunk {
  std::uint64_t offset = 0;  // of its data, past the 8-byte header
  std::uint32_t size = 0;
};

// The first "fmt " and "data" chunks, walked as SDL walks them: up to the
// RIFF size (or 4 GB when it is zero) and ending at the first "data".
bool find_chunks(Bytes& in, Chunk& fmt, Chunk& data) {
  const std::span<const std::uint8_t> riff = in.at(0, 12);
  if (riff.size() < 12 || !is(riff.data(), "RIFF") || !is(riff.data() + 8, "WAVE")) return false;
  const std::uint32_t riff_size = u32(riff.data() + 4);
  const std::uint64_t riff_end = 8 + static_cast<std::uint64_t>(riff_size == 0 ? UINT32_MAX : riff_size);
  bool have_fmt = false;
  std::uint64_t next = 12;
  for (int count = 0; next < riff_end; ++count) {
    if (count == kMaxChunks) return false;
    const std::span<const std::uint8_t> head = in.at(next, 8);
    if (head.size() < 8) return false;
    const Chunk chunk{next + 8, u32(head.data() + 4)};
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

// The sub-format GUID of WAVE_FORMAT_EXTENSIBLE: the format tag, then a
// fixed tail.
std::uint16_t extensible_format(const std::uint8_t* guid) {
  static constexpr std::uint8_t kTail[14] = {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113};
  const std::uint16_t tag = u16(guid);
  const bool known =
      tag == kPcm || tag == kMsAdpcm || tag == kFloat || tag == kALaw || tag == kMuLaw || tag == kImaAdpcm;
  return known && std::memcmp(guid + 2, kTail, sizeof kTail) == 0 ? tag : 0;
}

// MS ADPCM: SDL insists on the seven standard coefficient pairs first.
bool ms_adpcm_fits(WavHeader& h, std::span<const std::uint8_t> fmt, std::uint16_t tag, std::uint16_t extra) {
  static constexpr std::int16_t kPreset[14] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
  const int header_bytes = 7 * h.channels;
  if (h.channels > 2 || h.bits_per_sample != 4 || h.block_align < header_bytes || tag == kExtensible || fmt.size() < 22)
    return false;
  const std::size_t pairs = std::min<std::size_t>(u16(&fmt[20]), 256);
  if (fmt.size() < 22 + pairs * 4 || extra < 4 + pairs * 4 || pairs < 7) return false;
  for (std::size_t i = 0; i < 14; ++i) {
    if (static_cast<std::int16_t>(u16(&fmt[22 + i * 2])) != kPreset[i]) return false;
  }
  const int data_frames = (h.block_align - header_bytes) * 2 / h.channels;
  h.frames_per_block = u16(&fmt[18]);
  if (h.frames_per_block == 0) h.frames_per_block = data_frames + 2;
  return h.frames_per_block != 1 && data_frames >= h.frames_per_block - 2;
}

// IMA ADPCM: the block must hold the frames it claims, or SDL's decoder
// stops in the first block and decodes nothing.
bool ima_adpcm_fits(WavHeader& h, std::span<const std::uint8_t> fmt, std::uint16_t tag, std::uint16_t extra,
                    std::uint16_t valid_bits) {
  const int header_bytes = 4 * h.channels;
  if (h.bits_per_sample != 4 || h.block_align < header_bytes || h.block_align % 4 != 0) return false;
  if (tag == kExtensible) {
    h.frames_per_block = valid_bits;
  } else if (fmt.size() >= 20 && extra >= 2) {
    h.frames_per_block = u16(&fmt[18]);
  }
  const int data_bytes = h.block_align - header_bytes;
  if (h.frames_per_block == 0) h.frames_per_block = data_bytes * 2 / h.channels + 1;
  const int data_frames = h.frames_per_block - 1;
  return data_bytes * 2 / h.channels >= data_frames && data_bytes >= (data_frames + 7) / 8 * header_bytes;
}

// The "fmt " chunk's fields, checked as SDL checks them.
bool read_format(WavHeader& h, std::span<const std::uint8_t> fmt) {
  if (fmt.size() < 16) return false;
  const std::uint16_t tag = u16(&fmt[0]);
  const std::uint32_t rate = u32(&fmt[4]);
  h.format = tag;
  h.channels = u16(&fmt[2]);
  h.block_align = u16(&fmt[12]);
  h.bits_per_sample = u16(&fmt[14]);
  const std::uint16_t extra = fmt.size() >= 18 ? u16(&fmt[16]) : 0;
  std::uint16_t valid_bits = 0;
  if (tag == kExtensible) {
    if (fmt.size() < 40 || extra < 22) return false;
    valid_bits = u16(&fmt[18]);
    h.format = extensible_format(&fmt[24]);
  }
  if (h.channels == 0 || h.channels > 255 || rate == 0 || rate > INT_MAX || h.bits_per_sample == 0 ||
      h.block_align == 0)
    return false;
  h.rate = static_cast<int>(rate);
  h.frames_per_block = 1;
  switch (h.format) {
    case kPcm:
    case kFloat: {
      const int bits = h.bits_per_sample;
      const bool depth = h.format == kFloat ? bits == 32 : bits == 8 || bits == 16 || bits == 24 || bits == 32;
      return depth && h.channels * bits % (h.block_align * 8) == 0;
    }
    case kALaw:
    case kMuLaw:
      return h.bits_per_sample == 8 && h.block_align == h.channels;
    case kMsAdpcm:
      return ms_adpcm_fits(h, fmt, tag, extra);
    case kImaAdpcm:
      return ima_adpcm_fits(h, fmt, tag, extra, valid_bits);
    default:
      return false;
  }
}

std::optional<WavHeader> read_header(Bytes& in) {
  Chunk fmt;
  Chunk data;
  if (!find_chunks(in, fmt, data)) return std::nullopt;
  WavHeader h;
  if (!read_format(h, in.at(fmt.offset, std::min<std::size_t>(fmt.size, kMaxFmtBytes)))) return std::nullopt;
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
