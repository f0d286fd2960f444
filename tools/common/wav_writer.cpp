/*
 * Builds the complete file in memory, a 44-byte header and then the samples, and writes it in one
 * go. Numbers go out byte by byte, lowest first, so the result does not depend on the machine's
 * byte order.
 */
#include "common/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace somnara::tools {

std::int16_t to_pcm16(double value) {
  // Clamping comes first so the cast cannot overflow; -1.0 becomes -32767, the mirror of 1.0.
  const double scaled = std::round(std::clamp(value, -1.0, 1.0) * 32767.0);
  return static_cast<std::int16_t>(scaled);
}

std::string wav_bytes(const PcmSound& sound) {
  const auto channels = static_cast<std::uint16_t>(sound.channels);
  const auto rate = static_cast<std::uint32_t>(sound.rate);
  const auto data_bytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::string b;
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
  };
  b += "RIFF";
  // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36.
  u32(36 + data_bytes);
  b += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  u32(rate * channels * 2);
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  b += "data";
  u32(data_bytes);
  for (std::int16_t s : sound.samples) u16(static_cast<std::uint16_t>(s));
  return b;
}

bool write_wav(const std::string& path, const PcmSound& sound) {
  const std::string bytes = wav_bytes(sound);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the one check below covers opening, writing and flushing.
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace somnara::tools
