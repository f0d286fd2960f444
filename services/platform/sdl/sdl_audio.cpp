#include "services/platform/sdl/sdl_audio.h"

#include <SDL2/SDL.h>

#include "services/sound/tone_synth.h"

namespace somnara {
namespace {

constexpr int kSampleChannel = 0;
constexpr int kToneChannel = 1;
constexpr int kBufferFrames = 1024;
constexpr double kToneLevel = 0.25;
constexpr double kBeepLevel = 0.2;
constexpr Micros kBeepLength = 200000;
constexpr double kBeepFrequency = 800.0;
// A tone that finds no device does not ask again for this long, so that a
// run of short tones keeps its rhythm on a machine without sound.
constexpr Micros kToneRetry = 1000000;

}  // namespace

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&rate_, &format, &channels_);
  Mix_AllocateChannels(2);
  latency_ = static_cast<Micros>(kBufferFrames) * 1000000 / rate_;
  open_ = true;
  return true;
}

void SdlAudio::close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  samples_.clear();
  release(tone_);
  release(beep_);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

Micros SdlAudio::length(const Mix_Chunk& chunk) const {
  const Micros frames = chunk.alen / (static_cast<Micros>(channels_) * 2);
  return frames * 1000000 / rate_;
}

std::int64_t SdlAudio::frames_for(Micros duration) const { return (duration * rate_ + 500000) / 1000000; }

void SdlAudio::load(Synth& synth, std::vector<std::int16_t> pcm) {
  release(synth);
  synth.pcm = std::move(pcm);
  synth.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(synth.pcm.data()),
                                      static_cast<Uint32>(synth.pcm.size() * sizeof(std::int16_t))));
}

// Halting first makes sure the mixer no longer reads the chunk's memory.
void SdlAudio::release(Synth& synth) {
  if (synth.chunk == nullptr) return;
  for (int channel : {kSampleChannel, kToneChannel}) {
    if (Mix_GetChunk(channel) == synth.chunk.get()) Mix_HaltChannel(channel);
  }
  synth.chunk.reset();
  synth.pcm.clear();
}

std::optional<Micros> SdlAudio::start_sample(const std::string& host_path, bool loop) {
  const Micros now = clock_.now();
  if (!open()) return std::nullopt;
  Mix_HaltChannel(kSampleChannel);
  auto it = samples_.find(host_path);
  if (it == samples_.end()) {
    MixChunkPtr chunk(Mix_LoadWAV(host_path.c_str()));
    if (chunk == nullptr) return std::nullopt;
    it = samples_.emplace(host_path, std::move(chunk)).first;
  }
  if (Mix_PlayChannel(kSampleChannel, it->second.get(), loop ? -1 : 0) < 0) return std::nullopt;
  return now + length(*it->second) + latency_;
}

Micros SdlAudio::start_default_sound() {
  const Micros now = clock_.now();
  if (!open()) return now + kBeepLength;
  Mix_HaltChannel(kSampleChannel);
  if (beep_.chunk == nullptr)
    load(beep_, soft_beep(kBeepFrequency, rate_, channels_, frames_for(kBeepLength), kBeepLevel));
  if (beep_.chunk == nullptr || Mix_PlayChannel(kSampleChannel, beep_.chunk.get(), 0) < 0) return now + kBeepLength;
  return now + length(*beep_.chunk) + latency_;
}

void SdlAudio::start_tone(int frequency, Micros until) {
  const Micros now = clock_.now();
  if (!open_) {
    if (now < next_tone_open_) return;
    if (!open()) {
      next_tone_open_ = now + kToneRetry;
      return;
    }
  }
  release(tone_);
  const double f = speaker_frequency(frequency);
  const std::int64_t frames = frames_for(until - now);
  if (f <= 0.0 || frames <= 0) return;
  load(tone_, square_wave(f, rate_, channels_, frames, kToneLevel));
  if (tone_.chunk != nullptr) Mix_PlayChannel(kToneChannel, tone_.chunk.get(), 0);
}

}  // namespace somnara
