// What a WAV file's header promises, read before anything is decoded: a
// hostile or broken file must be turned away while it is still cheap to do
// so (a few kilobytes that claim an hour of sound, or a rate of 1 Hz that
// the mixer would stretch to hundreds of megabytes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/platform/clock.h"

namespace somnara {

struct WavHeader {
  int channels = 0;
  int rate = 0;             // frames per second
  int bits_per_sample = 0;  // per channel, as stored (4 for ADPCM)
  std::uint32_t data_bytes = 0;
  // The sound's length as the header tells it, in frames and microseconds.
  std::int64_t frames() const;
  Micros duration() const;
};

// The header of a RIFF WAVE file, or nullopt when it is not one (no "fmt "
// chunk before the "data" chunk, no channels, no bits).
std::optional<WavHeader> read_wav_header(const std::string& host_path);

// The limits a sample must keep to be played: the rates a sound card
// gives, up to 7.1 channels, and a length that covers the longest music the
// program ships (two to three minutes) with room to spare while bounding
// what one sample takes once decoded (five minutes at the mixer's 44.1 kHz
// stereo are 53 MB). The stored data is bounded too, as the decoder reads
// all of it first: three minutes of 48 kHz 24-bit stereo are 52 MB.
constexpr int kMinSampleRate = 4000;
constexpr int kMaxSampleRate = 96000;
constexpr int kMaxSampleChannels = 8;
constexpr Micros kMaxSampleLength = 5LL * 60 * 1000000;
constexpr std::uint32_t kMaxSampleDataBytes = 64u << 20;

bool within_sample_limits(const WavHeader& header);

}  // namespace somnara
