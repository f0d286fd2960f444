#include "backends/sdl/sdl_audio.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "services/sound/tone_synth.h"
#include "services/sound/wav_header.h"

namespace somnara {
namespace {

constexpr int kToneChannel = 0;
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
// A sample that can neither be kept nor read from its file as it plays
// (a compressed one) is decoded whole when it starts, within this much:
// five minutes of 16-bit stereo at 44.1 kHz.
constexpr std::size_t kMaxDecodedBytes = 54u << 20;

// SDL's WAV reader can be told by the environment to take the RIFF size,
// cut-short data and fact chunks otherwise, or to walk more chunks; the
// header check follows its defaults, so the defaults it is.
void read_wav_files_as_checked() {
  for (const char* hint : {SDL_HINT_WAVE_RIFF_CHUNK_SIZE, SDL_HINT_WAVE_TRUNCATION, SDL_HINT_WAVE_FACT_CHUNK})
    SDL_SetHintWithPriority(hint, "", SDL_HINT_OVERRIDE);
  unsetenv("SDL_WAVE_CHUNK_LIMIT");
}

}  // namespace

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open() {
  if (open_) return true;
  read_wav_files_as_checked();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, buffer_frames_) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&rate_, &format, &channels_);
  Mix_AllocateChannels(kToneChannel + 1);
  latency_ = static_cast<Micros>(buffer_frames_) * 1000000 / rate_ + output_delay_;
  samples_ = std::make_unique<SampleMixer>(channels_, static_cast<int>(frames_for(kFadeIn)),
                                           static_cast<int>(frames_for(kFadeOut)));
  Mix_HookMusic(&SampleMixer::hook, samples_.get());
  open_ = true;
  return true;
}

void SdlAudio::close() {
  if (!open_) return;
  // The sample still sounding fades out before the device goes; the mixer
  // takes the fade up with its next buffer, or a little later when the
  // machine is busy.
  samples_->fade_out_latest();
  for (int waited = 0; !samples_->latest_silent() && waited < kCloseFadeWaitMs; waited += kCloseFadeLookMs)
    SDL_Delay(static_cast<Uint32>(kCloseFadeLookMs));
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  samples_->clear();
  tone_.reset();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  samples_.reset();
  kept_.clear();
  kept_bytes_ = 0;
  beep_.reset();
  open_ = false;
}

void SdlAudio::set_output_delay(Micros delay) {
  latency_ += delay - output_delay_;
  output_delay_ = delay;
}

std::int64_t SdlAudio::frames_for(Micros duration) const { return (duration * rate_ + 500000) / 1000000; }

// Keeps a short sample decoded in memory when the budget allows.
bool SdlAudio::keep(const std::string& host_path, const WavHeader& header) {
  const std::uint64_t size = PcmSound::decoded_bytes(header);
  if (size > kKeptSampleBytes || kept_bytes_ + size > kKeptBudget) return false;
  std::shared_ptr<const PcmSound> sound = PcmSound::decode(host_path, header, kKeptSampleBytes);
  if (sound == nullptr) return false;
  kept_bytes_ += sound->bytes();
  kept_.emplace(host_path, std::move(sound));
  return true;
}

void SdlAudio::preload(const std::vector<std::string>& host_paths) {
  if (!open()) return;
  for (const std::string& path : host_paths) {
    if (kept_.contains(path)) continue;
    const std::optional<WavHeader> header = read_wav_header(path);
    if (header && within_sample_limits(*header)) keep(path, *header);
  }
}

// The header is checked before any decoding: a file may claim an hour of
// sound in a few kilobytes, or a rate that would stretch it without end.
std::unique_ptr<SampleSource> SdlAudio::source_for(const std::string& host_path) {
  if (const auto it = kept_.find(host_path); it != kept_.end()) return std::make_unique<MemorySource>(it->second);
  const std::optional<WavHeader> header = read_wav_header(host_path);
  if (!header || !within_sample_limits(*header)) return nullptr;
  if (keep(host_path, *header)) return std::make_unique<MemorySource>(kept_.at(host_path));
  if (FileSource::can_stream(*header)) return FileSource::open(host_path, *header);
  std::shared_ptr<const PcmSound> sound = PcmSound::decode(host_path, *header, kMaxDecodedBytes);
  if (sound == nullptr) return nullptr;
  return std::make_unique<MemorySource>(std::move(sound));
}

std::optional<Micros> SdlAudio::play(std::unique_ptr<SampleSource> source, bool loop) {
  if (source == nullptr) return std::nullopt;
  const PcmFormat format = source->format();
  const std::int64_t frames = source->frames();
  auto playback = SamplePlayback::make(std::move(source), loop, rate_, channels_);
  if (playback == nullptr) return std::nullopt;
  samples_->start(std::move(playback));
  return frames * 1000000 / format.rate + latency_;
}

std::optional<Micros> SdlAudio::start_sample(const std::string& host_path, bool loop) {
  const Micros now = clock_.now();
  if (!open()) return std::nullopt;
  samples_->fade_out_latest();
  const std::optional<Micros> length = play(source_for(host_path), loop);
  if (!length) return std::nullopt;
  return now + *length;
}

Micros SdlAudio::start_default_sound() {
  const Micros now = clock_.now();
  if (!open()) return now + kBeepLength;
  samples_->fade_out_latest();
  if (beep_ == nullptr) {
    beep_ = std::make_shared<const PcmSound>(
        PcmFormat{AUDIO_S16SYS, channels_, rate_},
        soft_beep(kBeepFrequency, rate_, channels_, frames_for(kBeepLength), kBeepLevel));
  }
  const std::optional<Micros> length = play(std::make_unique<MemorySource>(beep_), false);
  return now + length.value_or(kBeepLength);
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
  // Halting first makes sure the mixer no longer reads the old tone.
  Mix_HaltChannel(kToneChannel);
  tone_.reset();
  const double f = speaker_frequency(frequency);
  const std::int64_t frames = frames_for(until - now);
  if (f <= 0.0 || frames <= 0) return;
  tone_pcm_ = square_wave(f, rate_, channels_, frames, kToneLevel);
  tone_.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(tone_pcm_.data()),
                                static_cast<Uint32>(tone_pcm_.size() * sizeof(std::int16_t))));
  if (tone_ != nullptr) Mix_PlayChannel(kToneChannel, tone_.get(), 0);
}

void SdlAudio::hold() {
  if (!open_) return;
  samples_->hold();
  // The speaker's tone stops as the speaker does, mid-wave.
  Mix_Pause(kToneChannel);
}

void SdlAudio::release() {
  if (!open_) return;
  samples_->release();
  Mix_Resume(kToneChannel);
}

}  // namespace somnara
