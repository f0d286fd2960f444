// Writes 16-bit PCM WAV files: the one format every sample of the program
// uses, so that any player (and the program's own) takes them as they are.
// The tests write theirs with it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace somnara::tools {

struct PcmSound {
  int rate = 22050;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved frames
};

// Converts a float signal in -1..1 to 16 bits (clipped, rounded).
std::int16_t to_pcm16(double value);

// The bytes of the sound as a WAV file.
std::string wav_bytes(const PcmSound& sound);

// Writes the sound; false (with a message on stderr) when the file cannot be
// written.
bool write_wav(const std::string& path, const PcmSound& sound);

}  // namespace somnara::tools
