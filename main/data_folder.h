// Where the program finds its pictures (BILD), sounds (SAM) and manual
// (SOMNARA.TXT). It only ever reads there.
#pragma once

#include <filesystem>
#include <optional>

namespace somnara {

// In order: the folder given on the command line; the program's own folder
// when the data lies beside it (the build's run folder); the installed data
// at ../share/somnara from the program; else the current folder, where the
// program will say what it misses.
std::filesystem::path find_data_folder(const std::optional<std::filesystem::path>& given,
                                       const std::filesystem::path& program_dir,
                                       const std::filesystem::path& current_dir);

// The folder of the running executable, empty when it cannot be told.
std::filesystem::path running_program_dir();

}  // namespace somnara
