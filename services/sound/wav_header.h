// What a WAV file's header promises, read before anything is decoded: a
// hostile or broken file must be turned away while it is still cheap to do
// so (a few kilobytes that claim an hour of sound, or a rate of 1 Hz that
// the mixer would stretch to hundreds of megabytes). The header is read as
// SDL's WAV loader reads it, so that what is checked is what SDL decodes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "services/platform/clock.h"

namespace somnara {

struct WavHeader {
  // The format tag (1 PCM, 3 IEEE float, 2 MS ADPCM, 0x11 IMA ADPCM, 6
  // A-law, 7 mu-law); for WAVE_FORMAT_EXTENSIBLE the sub-format's tag.
  std::uint16_t format = 0;
  int channels = 0;
  int rate = 0;                   // frames per second
  int bits_per_sample = 0;        // per channel, as stored (4 for ADPCM)
  int block_align = 0;            // bytes per block, as stored
  int frames_per_block = 0;       // 1, or the frames one ADPCM block decodes to
  std::uint64_t data_offset = 0;  // where the data chunk's bytes begin in the file
  // The data chunk's size as written: what SDL allocates before reading it.
  std::uint32_t data_claimed = 0;
  // The bytes of data SDL decodes: the claimed size, cut where the file ends.
  std::uint32_t data_bytes = 0;
  std::uint64_t file_bytes = 0;

  // The frames SDL will decode, counted as SDL counts them: whole blocks of
  // the data (an ADPCM block cut short is dropped).
  std::int64_t frames() const;
  Micros duration() const;
  bool operator==(const WavHeader&) const = default;
};

// The header of a RIFF WAVE file, or nullopt when SDL would not decode it
// (no "fmt " chunk before the "data" chunk within the RIFF size and the
// first 10,000 chunks, a format SDL does not decode, fields it refuses) or
// when it has two "fmt " chunks, which readers take differently.
std::optional<WavHeader> read_wav_header(const std::string& host_path);
std::optional<WavHeader> read_wav_header(std::span<const std::uint8_t> file);

// The limits a sample must keep to be played: the rates a sound card
// gives, up to 7.1 channels, and a length that covers the longest music the
// program ships (two to three minutes) with room to spare while bounding
// what one sample takes once decoded (five minutes at the mixer's 44.1 kHz
// stereo are 53 MB). The stored data is bounded too, as the decoder reads
// all of it first: three minutes of 48 kHz 24-bit stereo are 52 MB; the
// file may hold a megabyte besides (names, cue points).
constexpr int kMinSampleRate = 4000;
constexpr int kMaxSampleRate = 96000;
constexpr int kMaxSampleChannels = 8;
constexpr Micros kMaxSampleLength = 5LL * 60 * 1000000;
constexpr std::uint32_t kMaxSampleDataBytes = 64u << 20;
constexpr std::uint64_t kMaxSampleFileBytes = kMaxSampleDataBytes + (1u << 20);

// Also refuses a block smaller than one frame of its samples, which SDL
// would decode as overlapping frames of garbage, longer than the data.
bool within_sample_limits(const WavHeader& header);

}  // namespace somnara
