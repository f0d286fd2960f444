// Sound held in memory as SDL's WAV reader decodes it: in the file's own
// rate and channels, as 8, 16 or 32-bit integers or 32-bit floats. A voice
// kept this way takes what its file takes, where the mixer's format (44.1
// kHz stereo) would take up to four times as much.
#pragma once

#include <SDL2/SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/sound/wav_header.h"

namespace somnara {

struct PcmFormat {
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 0;
  int rate = 0;
  std::size_t frame_bytes() const { return static_cast<std::size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8; }
};

class PcmSound {
 public:
  // Sound of the program's own making.
  PcmSound(PcmFormat format, std::vector<std::int16_t> samples);
  // What SDL's reader makes of a file with this header, in bytes: 8, 16 and
  // 32-bit samples as stored, 24-bit ones widened to 32, compressed ones
  // decoded to 16.
  static std::uint64_t decoded_bytes(const WavHeader& header);
  // Decodes a WAV file whole; nothing when SDL cannot read it or it would
  // take more than `max_bytes` decoded, which is known from the header
  // before SDL takes any memory.
  static std::shared_ptr<const PcmSound> decode(const std::string& host_path, const WavHeader& header,
                                                std::size_t max_bytes);

  ~PcmSound();
  PcmSound(const PcmSound&) = delete;
  PcmSound& operator=(const PcmSound&) = delete;

  const PcmFormat& format() const { return format_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t bytes() const { return bytes_; }  // whole frames only
  std::int64_t frames() const { return static_cast<std::int64_t>(bytes_ / format_.frame_bytes()); }

 private:
  PcmSound(PcmFormat format, std::uint8_t* wav_buffer, std::size_t bytes);

  PcmFormat format_;
  std::vector<std::int16_t> own_;       // sound made here
  std::uint8_t* wav_buffer_ = nullptr;  // SDL's decoding, freed as SDL wants
  const std::uint8_t* data_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace somnara
