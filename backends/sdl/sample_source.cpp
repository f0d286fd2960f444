/*
 * Hands out a sample's stored bytes in whole frames, from a shared sound in memory or straight
 * from a WAV file. Both sources keep their own read position and return 0 at the end, until
 * rewind() starts them over. For files, the header decides first whether the data can be streamed,
 * and read() then relies on that layout.
 */
#include "backends/sdl/sample_source.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace somnara {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;

// 24-bit maps to the 32-bit format because FileSource::read() widens it.
std::optional<SDL_AudioFormat> stream_format(const WavHeader& h) {
  if (h.format == kFloat) return h.bits_per_sample == 32 ? std::optional<SDL_AudioFormat>(AUDIO_F32LSB) : std::nullopt;
  if (h.format != kPcm) return std::nullopt;
  switch (h.bits_per_sample) {
    case 8:
      return AUDIO_U8;
    case 16:
      return AUDIO_S16LSB;
    case 24:
    case 32:
      return AUDIO_S32LSB;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::size_t MemorySource::read(std::uint8_t* into, std::size_t bytes) {
  const std::size_t frame = sound_->format().frame_bytes();
  // Rounds down to whole frames: room for 10 bytes with 4-byte frames copies 8.
  const std::size_t n = std::min(bytes / frame * frame, sound_->bytes() - at_);
  if (n == 0) return 0;  // an empty sound has no data at all
  std::memcpy(into, sound_->data() + at_, n);
  at_ += n;
  return n;
}

bool FileSource::can_stream(const WavHeader& header) {
  // Requires tightly packed samples, such as 6 bytes for a 24-bit stereo frame, since read() steps
  // through them 3 bytes at a time.
  return stream_format(header).has_value() && header.channels > 0 &&
         header.block_align == header.channels * header.bits_per_sample / 8;
}

std::unique_ptr<FileSource> FileSource::open(const std::string& host_path, const WavHeader& header) {
  // Must come first: the constructor dereferences stream_format() unchecked.
  if (!can_stream(header)) return nullptr;
  std::FILE* file = std::fopen(host_path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  return std::unique_ptr<FileSource>(new FileSource(file, header));
}

FileSource::FileSource(std::FILE* file, const WavHeader& header)
    : file_(file),
      format_{*stream_format(header), header.channels, header.rate},
      stored_frame_bytes_(static_cast<std::size_t>(header.block_align)),
      data_offset_(header.data_offset),
      frames_(header.frames()) {
  rewind();
}

FileSource::~FileSource() { std::fclose(file_); }

void FileSource::rewind() {
  next_frame_ = 0;
  std::fseek(file_, static_cast<long>(data_offset_), SEEK_SET);
}

std::size_t FileSource::read(std::uint8_t* into, std::size_t bytes) {
  const std::size_t out_frame = format_.frame_bytes();
  const auto wanted = static_cast<std::int64_t>(bytes / out_frame);
  // Stops at the header's frame count, so chunks after the sound data are not played.
  const auto frames = static_cast<std::size_t>(std::min(wanted, frames_ - next_frame_));
  if (frames == 0) return 0;
  // 24-bit samples are read into the back of the buffer and widened towards
  // its front, each 3-byte sample becoming the top of a 4-byte one.
  const std::size_t stored = frames * stored_frame_bytes_;
  // For 1024 frames of 24-bit stereo, 6144 stored bytes go in at offset 2048 of 8192. Writing 4
  // bytes per 3 read then never overtakes samples still unread. With equal frame sizes raw is
  // simply into.
  std::uint8_t* raw = into + frames * out_frame - stored;
  const std::size_t got = std::fread(raw, 1, stored, file_) / stored_frame_bytes_;
  if (stored_frame_bytes_ != out_frame) {
    const std::size_t samples = got * static_cast<std::size_t>(format_.channels);
    for (std::size_t i = 0; i < samples; ++i) {
      const std::uint8_t* s = raw + 3 * i;
      std::uint8_t* d = into + 4 * i;
      // Copied out first, as the last samples overlap their own destination.
      const std::uint8_t b0 = s[0], b1 = s[1], b2 = s[2];
      d[0] = 0, d[1] = b0, d[2] = b1, d[3] = b2;
    }
  }
  // A short read counts as the end, so the next call returns 0 and a repeating sample rewinds.
  next_frame_ = got < frames ? frames_ : next_frame_ + static_cast<std::int64_t>(got);
  return got * out_frame;
}

}  // namespace somnara
