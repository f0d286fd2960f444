// The English twins of the data files: in an English run the manual and the
// spoken samples are read from the EN folder beside the German ones
// ("EN\SOMNARA.TXT", "EN\SAM\muede.WAV"); the pictures and the music have
// no language.
#pragma once

#include <string>

namespace somnara {

// "EN\" + `path` when the run is English and that file exists; else `path`.
std::string localized_file(const std::string& path);

}  // namespace somnara
