/*
 * Sound lives either in the object's own vector or in a buffer allocated by SDL, and data_ points
 * at whichever is in use. decode checks the size computed from the header, loads the file, checks
 * what SDL really produced, and then gives the buffer to a new object, whose destructor frees it.
 */
#include "backends/sdl/pcm_sound.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace somnara {

PcmSound::PcmSound(PcmFormat format, std::vector<std::int16_t> samples) : format_(format), own_(std::move(samples)) {
  data_ = reinterpret_cast<const std::uint8_t*>(own_.data());
  const std::size_t frame = format_.frame_bytes();
  // Dividing and multiplying back drops a partial frame: 10 bytes at 4 per frame become 8. A frame
  // size of 0 gives no bytes instead of a division by zero.
  bytes_ = frame == 0 ? 0 : own_.size() * sizeof(std::int16_t) / frame * frame;
}

// The frame size is a divisor here, so decode turns away a size of 0 before calling this.
PcmSound::PcmSound(PcmFormat format, std::uint8_t* wav_buffer, std::size_t bytes)
    : format_(format),
      wav_buffer_(wav_buffer),
      data_(wav_buffer),
      bytes_(bytes / format.frame_bytes() * format.frame_bytes()) {}

PcmSound::~PcmSound() {
  if (wav_buffer_ != nullptr) SDL_FreeWAV(wav_buffer_);
}

std::uint64_t PcmSound::decoded_bytes(const WavHeader& header) {
  constexpr std::uint16_t kPcm = 1, kFloat = 3;
  std::uint64_t sample_bytes = 2;
  if (header.format == kFloat) sample_bytes = 4;
  // A 24-bit PCM stereo file of 1000 frames counts as 1000 * 2 * 4 = 8000 bytes.
  if (header.format == kPcm) sample_bytes = header.bits_per_sample <= 8 ? 1 : header.bits_per_sample <= 16 ? 2 : 4;
  // A negative frame count is raised to 0 first, as the unsigned cast would make it enormous.
  return static_cast<std::uint64_t>(std::max<std::int64_t>(header.frames(), 0)) *
         static_cast<std::uint64_t>(header.channels) * sample_bytes;
}

std::shared_ptr<const PcmSound> PcmSound::decode(const std::string& host_path, const WavHeader& header,
                                                 std::size_t max_bytes) {
  if (decoded_bytes(header) > max_bytes) return nullptr;
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(host_path.c_str(), &spec, &buffer, &length) == nullptr) return nullptr;
  const PcmFormat format{spec.format, spec.channels, spec.freq};
  if (length > max_bytes || format.frame_bytes() == 0 || format.rate <= 0) {
    // No object owns the buffer yet, so it has to be freed here.
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  return std::shared_ptr<const PcmSound>(new PcmSound(format, buffer, length));
}

}  // namespace somnara
