// DOS-style file names on the host: backslash separators, letters matched
// without regard to case (in Windows-1252, so "ä" finds "Ä"), wildcards * and
// ? in the last part, names taken relative to a base folder (the program's
// working directory). Host names are UTF-8; a host name that has no
// Windows-1252 spelling cannot be named by the program and is passed over.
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

// Where a file opened for writing under this name lives: the ordinary file
// the name already matches, or a new file of that name in the existing
// directory its leading parts match. Nothing for wildcards, a name that
// would leave `base` (also through a link), a directory, a hidden name or a
// character no file name may hold.
std::optional<std::filesystem::path> dos_file_for_writing(const std::filesystem::path& base, std::string_view dos_name);

}  // namespace somnara
