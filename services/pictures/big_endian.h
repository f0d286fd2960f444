// Reading the big-endian numbers of JPEG, PNG and ICC files. The caller
// checks that the bytes are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace somnara {

inline std::uint32_t big_endian(std::span<const std::uint8_t> b, std::size_t at, std::size_t count) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < count; ++i) v = v << 8 | b[at + i];
  return v;
}

}  // namespace somnara
