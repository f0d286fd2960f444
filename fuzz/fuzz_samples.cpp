// Sample files as the program plays them: the header check that both the
// real sound device and the test platform make, then, for a file that
// passes it, SDL's WAV decoding and the sound device's reading of the file
// as it plays, each converted to the device's format as the device does it
// (without opening a device, so the fuzzer never touches sound hardware).
// What SDL decodes must be what the header check saw: the limits hold only
// then; and the file read as it plays must give SDL's very samples.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "backends/sdl/pcm_sound.h"
#include "backends/sdl/sample_playback.h"
#include "backends/sdl/sample_source.h"
#include "scratch_folder.h"
#include "services/sound/wav_header.h"

namespace {

[[noreturn]] void disagree(const char* what, long long ours, long long sdl) {
  std::fprintf(stderr, "fuzz_samples: SDL decodes %s %lld where the header check read %lld\n", what, sdl, ours);
  std::abort();
}

// The sample format SDL hands out for each stored format, and its size.
SDL_AudioFormat decoded_format(const somnara::WavHeader& h) {
  switch (h.format) {
    case 1:
      return h.bits_per_sample == 8 ? AUDIO_U8 : h.bits_per_sample == 16 ? AUDIO_S16LSB : AUDIO_S32LSB;
    case 3:
      return AUDIO_F32LSB;
    default:
      return AUDIO_S16SYS;
  }
}

void compare(const somnara::WavHeader& h, const std::uint8_t* file, const SDL_AudioSpec& spec, const Uint8* pcm,
             Uint32 pcm_bytes) {
  if (spec.freq != h.rate) disagree("a rate of", h.rate, spec.freq);
  if (spec.channels != h.channels) disagree("channels:", h.channels, spec.channels);
  if (spec.format != decoded_format(h)) disagree("a sample format", decoded_format(h), spec.format);
  const long long frame_bytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (pcm_bytes % frame_bytes != 0 || pcm_bytes / frame_bytes != h.frames())
    disagree("frames:", h.frames(), pcm_bytes / frame_bytes);
  // Stored as decoded: the very bytes at the data's offset.
  const bool as_stored = (h.format == 1 && h.bits_per_sample != 24) || h.format == 3;
  if (as_stored && pcm_bytes > 0 && std::memcmp(pcm, file + h.data_offset, pcm_bytes) != 0)
    disagree("other bytes than those at offset", static_cast<long long>(h.data_offset), -1);
}

// The first second of the sound at the device's 44.1 kHz stereo.
void convert(std::unique_ptr<somnara::SampleSource> source) {
  auto playback = somnara::SamplePlayback::make(std::move(source), false, 44100, 2);
  if (playback == nullptr) {
    std::fprintf(stderr, "fuzz_samples: a sample the header check accepts cannot be converted: %s\n", SDL_GetError());
    std::abort();
  }
  std::vector<std::int16_t> piece(2 * 1024);
  for (int frames = 0; frames < 44100 && !playback->ended(); frames += 1024) playback->render(piece.data(), 1024);
}

void play(const std::string& path, const somnara::WavHeader& h, const Uint8* pcm, Uint32 pcm_bytes) {
  if (somnara::FileSource::can_stream(h)) {
    auto file = somnara::FileSource::open(path, h);
    std::vector<std::uint8_t> read(static_cast<std::size_t>(pcm_bytes) + 64);
    std::size_t got = 0;
    while (std::size_t n = file->read(read.data() + got, read.size() - got)) got += n;
    if (got != pcm_bytes || (got > 0 && std::memcmp(read.data(), pcm, got) != 0))
      disagree("other samples than the file read as it plays, bytes:", static_cast<long long>(got), pcm_bytes);
    file->rewind();
    convert(std::move(file));
  }
  auto sound = somnara::PcmSound::decode(path, h, std::size_t{64} << 20);
  if (sound == nullptr || sound->bytes() != pcm_bytes)
    disagree("on a second reading a length of", pcm_bytes,
             sound == nullptr ? -1 : static_cast<long long>(sound->bytes()));
  convert(std::make_unique<somnara::MemorySource>(std::move(sound)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = somnara::fuzz::write_scratch_file("SAMPLE.WAV", data, size).string();
  const std::optional<somnara::WavHeader> header = somnara::read_wav_header(path);
  if (header != somnara::read_wav_header(std::span<const std::uint8_t>(data, size))) {
    std::fprintf(stderr, "fuzz_samples: the header read from the file and from memory differ\n");
    std::abort();
  }
  (void)somnara::wav_duration(path);
  if (!header || !somnara::within_sample_limits(*header)) return 0;

  // From the file, as the mixer's loader reads it.
  SDL_AudioSpec spec;
  Uint8* pcm = nullptr;
  Uint32 pcm_bytes = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &pcm, &pcm_bytes) == nullptr) {
    // Only the data can tell: an MS ADPCM block naming a coefficient pair
    // the header does not hold. Refused, nothing is played.
    if (header->format == 2 && std::strstr(SDL_GetError(), "coefficient index") != nullptr) return 0;
    std::fprintf(stderr, "fuzz_samples: SDL refuses a sample the header check accepts: %s\n", SDL_GetError());
    std::abort();
  }
  compare(*header, data, spec, pcm, pcm_bytes);
  play(path, *header, pcm, pcm_bytes);
  SDL_FreeWAV(pcm);
  return 0;
}
