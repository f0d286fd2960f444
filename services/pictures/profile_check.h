// What an embedded ICC profile may cost before the colour library reads it.
// The library trusts the sizes its tags claim (it takes memory for a whole
// table before it finds the data missing) and links pipeline elements one
// by one, re-walking the list each time, so a small profile can cost
// gigabytes or minutes. A profile must be an RGB profile of at most
// kMaxProfileBytes whose tag table lies in it, whose tables fit in their
// tags, with at most kMaxPipelineElements elements in a pipeline and at most
// kMaxTableInputs inputs to a colour table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace somnara {

inline constexpr std::size_t kMaxProfileBytes = std::size_t{1} << 20;
inline constexpr std::uint32_t kMaxPipelineElements = 8;
// RGB or a profile connection space needs three; four covers CMYK.
inline constexpr std::uint32_t kMaxTableInputs = 4;

bool profile_within_limits(std::span<const std::uint8_t> profile);

}  // namespace somnara
