#include "backends/sdl/sample_playback.h"

namespace somnara {
namespace {

// About 23 ms of a 44.1 kHz sample per read: the file is read in pieces of
// a few kilobytes, not a byte at a time.
constexpr std::size_t kPieceFrames = 1024;

}  // namespace

std::unique_ptr<SamplePlayback> SamplePlayback::make(std::unique_ptr<SampleSource> source, bool loop, int device_rate,
                                                     int device_channels) {
  if (source == nullptr) return nullptr;
  const PcmFormat& f = source->format();
  SDL_AudioStream* stream = SDL_NewAudioStream(f.format, static_cast<Uint8>(f.channels), f.rate, AUDIO_S16SYS,
                                               static_cast<Uint8>(device_channels), device_rate);
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<SamplePlayback>(new SamplePlayback(std::move(source), stream, loop, device_channels));
}

SamplePlayback::SamplePlayback(std::unique_ptr<SampleSource> source, SDL_AudioStream* stream, bool loop,
                               int device_channels)
    : source_(std::move(source)),
      stream_(stream),
      loop_(loop),
      device_frame_bytes_(device_channels * static_cast<int>(sizeof(std::int16_t))),
      // Room for 24-bit frames widened to 32 bits.
      piece_(kPieceFrames * source_->format().frame_bytes()) {}

SamplePlayback::~SamplePlayback() { SDL_FreeAudioStream(stream_); }

bool SamplePlayback::feed() {
  std::size_t got = source_->read(piece_.data(), piece_.size());
  if (got == 0 && loop_ && source_->frames() > 0) {
    source_->rewind();
    got = source_->read(piece_.data(), piece_.size());
  }
  return got > 0 && SDL_AudioStreamPut(stream_, piece_.data(), static_cast<int>(got)) == 0;
}

int SamplePlayback::render(std::int16_t* out, int frames) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(out);
  const int wanted = frames * device_frame_bytes_;
  int done = 0;
  while (done < wanted && !ended_) {
    const int got = SDL_AudioStreamGet(stream_, bytes + done, wanted - done);
    if (got > 0) {
      done += got;
      continue;
    }
    if (got < 0 || flushed_) {
      ended_ = true;
    } else if (!feed()) {
      // What the converter still holds comes out before the end.
      SDL_AudioStreamFlush(stream_);
      flushed_ = true;
    }
  }
  return done / device_frame_bytes_;
}

}  // namespace somnara
