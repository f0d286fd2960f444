// Sample files as the program plays them: the header check that both the
// real sound device and the test platform make, then, for a file that
// passes it, SDL's WAV decoding, which the mixer's loader runs before it
// converts to the device's format (the conversion needs an open device and
// is left out, so the fuzzer never touches sound hardware).
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "scratch_folder.h"
#include "services/platform/headless/headless_platform.h"
#include "services/sound/wav_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = somnara::fuzz::write_scratch_file("SAMPLE.WAV", data, size).string();
  const std::optional<somnara::WavHeader> header = somnara::read_wav_header(path);
  (void)somnara::wav_duration(path);
  if (!header || !somnara::within_sample_limits(*header)) return 0;

  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr) return 0;
  SDL_AudioSpec spec;
  Uint8* pcm = nullptr;
  Uint32 pcm_bytes = 0;
  if (SDL_LoadWAV_RW(rw, 1, &spec, &pcm, &pcm_bytes) != nullptr) SDL_FreeWAV(pcm);
  return 0;
}
