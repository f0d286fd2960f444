// A folder of its own for one fuzzer process, removed at exit, for the
// readers that take a file name rather than bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace somnara::fuzz {

// Made on the first call.
const std::filesystem::path& scratch_folder();

// Replaces the file below the scratch folder with these bytes; its path.
std::filesystem::path write_scratch_file(const std::filesystem::path& relative, const std::uint8_t* data,
                                         std::size_t size);

}  // namespace somnara::fuzz
