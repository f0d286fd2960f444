#include "services/platform/sdl/sdl_audio.h"

#include <SDL2/SDL.h>

#include "services/sound/tone_synth.h"
#include "services/sound/wav_header.h"

namespace somnara {
namespace {

constexpr std::array<int, 2> kSampleChannels = {0, 1};
constexpr int kToneChannel = 2;
constexpr int kBufferFrames = 1024;
constexpr Micros kBeepLength = 200000;
constexpr double kBeepFrequency = 800.0;
// A tone that finds no device does not ask again for this long, so that a
// run of short tones keeps its rhythm on a machine without sound.
constexpr Micros kToneRetry = 1000000;
// Long enough to round off the first swing of a sample without blurring a
// spoken consonant; the fade out is longer, as the sample it ends may be
// loud music.
constexpr Micros kFadeIn = 3000;
constexpr Micros kFadeOut = 15000;
constexpr int kCloseFadeWaitMs = 250;
constexpr int kCloseFadeLookMs = 5;
// Five minutes at the mixer's format, with room for rounding: a header that
// understated its length is refused once decoded.
constexpr std::size_t kMaxDecodedBytes = 54u << 20;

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
  Mix_AllocateChannels(kToneChannel + 1);
  latency_ = static_cast<Micros>(kBufferFrames) * 1000000 / rate_;
  open_ = true;
  return true;
}

void SdlAudio::close() {
  if (!open_) return;
  // The sample still sounding fades out before the device goes; the mixer
  // takes the fade up with its next buffer, or a little later when the
  // machine is busy.
  if (sample_channel_ >= 0 && Mix_Playing(sample_channel_)) {
    fade_out_sample();
    const SampleFade& fade = fades_[static_cast<std::size_t>(sample_channel_)];
    for (int waited = 0; !fade.silent() && waited < kCloseFadeWaitMs; waited += kCloseFadeLookMs)
      SDL_Delay(static_cast<Uint32>(kCloseFadeLookMs));
  }
  Mix_HaltChannel(-1);
  kept_.clear();
  for (MixChunkPtr& chunk : passing_) chunk.reset();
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
  for (int channel : {kSampleChannels[0], kSampleChannels[1], kToneChannel}) {
    if (Mix_GetChunk(channel) == synth.chunk.get()) Mix_HaltChannel(channel);
  }
  synth.chunk.reset();
  synth.pcm.clear();
}

// The header is checked before the decoder sees the file: the decoder
// reads all the data a file claims and converts it to the mixer's rate.
MixChunkPtr SdlAudio::decode(const std::string& host_path) const {
  const std::optional<WavHeader> header = read_wav_header(host_path);
  if (!header || !within_sample_limits(*header)) return nullptr;
  MixChunkPtr chunk(Mix_LoadWAV(host_path.c_str()));
  if (chunk == nullptr) return nullptr;
  if (chunk->alen > kMaxDecodedBytes) return nullptr;
  // The mixer converts in a buffer several times the result's size (room
  // for every step of the conversion) and keeps all of it: a voice at
  // 22 kHz mono would hold three times what it plays. Kept for the whole
  // run, the rest is handed back.
  if (chunk->allocated != 0) {
    if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(fitted);
  }
  return chunk;
}

// Keeps the chunk when the budget allows (taking it out of `chunk`).
bool SdlAudio::keep(const std::string& host_path, MixChunkPtr& chunk) {
  if (kept_bytes_ + chunk->alen > kKeptBudget) return false;
  kept_bytes_ += chunk->alen;
  kept_.emplace(host_path, std::move(chunk));
  return true;
}

void SdlAudio::preload(const std::vector<std::string>& host_paths) {
  if (!open()) return;
  for (const std::string& path : host_paths) {
    if (kept_.contains(path)) continue;
    MixChunkPtr chunk = decode(path);
    if (chunk != nullptr) keep(path, chunk);
  }
}

void SdlAudio::fade_out_sample() {
  if (sample_channel_ < 0) return;
  fades_[static_cast<std::size_t>(sample_channel_)].fade_out();
}

// Starts the chunk on the sample channel that is not the latest one's; that
// one has faded out long ago unless samples follow each other within a few
// milliseconds. `passing` is the chunk itself when nobody keeps it.
bool SdlAudio::play_sample(Mix_Chunk& chunk, bool loop, MixChunkPtr passing) {
  const std::size_t next = sample_channel_ == kSampleChannels[0] ? 1 : 0;
  const int channel = kSampleChannels[next];
  // Halting also ends the channel's effect, which is set up afresh.
  Mix_HaltChannel(channel);
  passing_[next] = std::move(passing);
  fades_[next].prepare(channels_, static_cast<int>(frames_for(kFadeIn)), static_cast<int>(frames_for(kFadeOut)));
  Mix_RegisterEffect(channel, &SampleFade::apply, nullptr, &fades_[next]);
  if (Mix_PlayChannel(channel, &chunk, loop ? -1 : 0) < 0) return false;
  sample_channel_ = channel;
  return true;
}

std::optional<Micros> SdlAudio::start_sample(const std::string& host_path, bool loop) {
  const Micros now = clock_.now();
  if (!open()) return std::nullopt;
  fade_out_sample();
  Mix_Chunk* chunk = nullptr;
  MixChunkPtr passing;
  if (auto it = kept_.find(host_path); it != kept_.end()) {
    chunk = it->second.get();
  } else if (MixChunkPtr loaded = decode(host_path); loaded != nullptr) {
    chunk = loaded.get();
    if (!keep(host_path, loaded)) passing = std::move(loaded);
  }
  if (chunk == nullptr || !play_sample(*chunk, loop, std::move(passing))) return std::nullopt;
  return now + length(*chunk) + latency_;
}

Micros SdlAudio::start_default_sound() {
  const Micros now = clock_.now();
  if (!open()) return now + kBeepLength;
  fade_out_sample();
  if (beep_.chunk == nullptr)
    load(beep_, soft_beep(kBeepFrequency, rate_, channels_, frames_for(kBeepLength), kBeepLevel));
  if (beep_.chunk == nullptr || !play_sample(*beep_.chunk, false)) return now + kBeepLength;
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
