// Where a playing sample's sound comes from, in its stored format: a sound
// kept in memory, or the data of a WAV file read bit by bit as it plays (so
// a long piece of music never sits in memory whole, as the mixer's own
// music streams do it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "backends/sdl/pcm_sound.h"
#include "services/sound/wav_header.h"

namespace somnara {

class SampleSource {
 public:
  virtual ~SampleSource() = default;
  virtual const PcmFormat& format() const = 0;
  virtual std::int64_t frames() const = 0;
  // Copies up to `bytes` of whole frames into `into`; 0 at the end.
  virtual std::size_t read(std::uint8_t* into, std::size_t bytes) = 0;
  // Back to the first frame, for a sample that repeats.
  virtual void rewind() = 0;
};

class MemorySource final : public SampleSource {
 public:
  explicit MemorySource(std::shared_ptr<const PcmSound> sound) : sound_(std::move(sound)) {}
  const PcmFormat& format() const override { return sound_->format(); }
  std::int64_t frames() const override { return sound_->frames(); }
  std::size_t read(std::uint8_t* into, std::size_t bytes) override;
  void rewind() override { at_ = 0; }

 private:
  std::shared_ptr<const PcmSound> sound_;
  std::size_t at_ = 0;
};

// Plain integer PCM of 8, 16, 24 or 32 bits and 32-bit floats, the formats
// whose stored bytes are the sound itself; 24-bit frames are widened to 32
// bits as they are read, as SDL's own reader does.
class FileSource final : public SampleSource {
 public:
  static bool can_stream(const WavHeader& header);
  // Nothing when the file cannot be opened.
  static std::unique_ptr<FileSource> open(const std::string& host_path, const WavHeader& header);
  ~FileSource() override;

  const PcmFormat& format() const override { return format_; }
  std::int64_t frames() const override { return frames_; }
  std::size_t read(std::uint8_t* into, std::size_t bytes) override;
  void rewind() override;

 private:
  FileSource(std::FILE* file, const WavHeader& header);

  std::FILE* file_;
  PcmFormat format_;
  std::size_t stored_frame_bytes_;
  std::uint64_t data_offset_;
  std::int64_t frames_;
  std::int64_t next_frame_ = 0;
};

}  // namespace somnara
