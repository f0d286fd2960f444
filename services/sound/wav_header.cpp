#include "services/sound/wav_header.h"

#include <cstring>
#include <fstream>

namespace somnara {
namespace {

std::uint16_t u16(const char* p) {
  std::uint16_t v = 0;
  std::memcpy(&v, p, 2);
  return v;
}
std::uint32_t u32(const char* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

// Compressed formats store fewer bits per sample than they decode to, so
// counting by the stored bits over-estimates their length a little: the
// safe side for a limit.
std::int64_t WavHeader::frames() const {
  if (channels <= 0 || bits_per_sample <= 0) return 0;
  return static_cast<std::int64_t>(data_bytes) * 8 / (static_cast<std::int64_t>(bits_per_sample) * channels);
}

Micros WavHeader::duration() const { return rate <= 0 ? 0 : frames() * 1000000 / rate; }

std::optional<WavHeader> read_wav_header(const std::string& host_path) {
  std::ifstream in(host_path, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::optional<WavHeader> header;
  for (;;) {
    char chunk[8];
    if (!in.read(chunk, 8)) return std::nullopt;
    const std::uint32_t size = u32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) return std::nullopt;
      header = WavHeader{u16(fmt + 2), static_cast<int>(u32(fmt + 4) & 0x7FFFFFFF), u16(fmt + 14), 0};
      if (header->channels == 0 || header->bits_per_sample == 0) return std::nullopt;
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!header) return std::nullopt;
      header->data_bytes = size;
      return header;
    } else {
      // Skipped, not read: a chunk may claim any size.
      in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
    }
  }
}

bool within_sample_limits(const WavHeader& header) {
  return header.rate >= kMinSampleRate && header.rate <= kMaxSampleRate && header.channels <= kMaxSampleChannels &&
         header.data_bytes <= kMaxSampleDataBytes && header.duration() <= kMaxSampleLength;
}

}  // namespace somnara
