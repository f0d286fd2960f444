// DOS-style file names on the host: backslash separators, letters matched
// without regard to case, wildcards * and ? in the last part, names taken
// relative to the program's working directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace somnara {

constexpr std::size_t kMaxDosName = 240;

// The first ordinary file (no directory, no hidden file) that the name
// matches, below `base`. A name that would leave `base` (a drive, a leading
// backslash, "..") matches nothing.
std::optional<std::filesystem::path> find_dos_file(const std::filesystem::path& base, std::string_view dos_name);

// The same, below the running program's working directory.
std::optional<std::filesystem::path> find_dos_file(std::string_view dos_name);

}  // namespace somnara
