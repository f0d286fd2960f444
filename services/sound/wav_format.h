// The "fmt " chunk of a WAV file, checked field by field as SDL's WAV
// loader checks it, and the little-endian numbers the file is made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "services/sound/wav_header.h"

namespace somnara::wav {

inline std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint32_t le32(const std::uint8_t* p) { return le16(p) | static_cast<std::uint32_t>(le16(p + 2)) << 16; }

// SDL reads no more of the "fmt " chunk: the most MS ADPCM needs.
constexpr std::size_t kMaxFmtBytes = 1046;

// Fills in the format, channels, rate, bits, block size and frames per
// block from the chunk's first bytes (up to kMaxFmtBytes); false when SDL
// would refuse them or decodes a format it does not know.
bool read_format(WavHeader& header, std::span<const std::uint8_t> fmt);

}  // namespace somnara::wav
