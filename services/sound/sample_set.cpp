#include "services/sound/sample_set.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "services/files/dos_names.h"
#include "services/runtime.h"

namespace somnara {
namespace {

bool is_wav_name(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".wav" && path.filename().string().front() != '.';
}

}  // namespace

void preload_samples() {
  Services& s = svc();
  const auto first = find_dos_file(s.working_dir, "SAM\\*.*");
  if (!first) return;
  std::vector<std::string> paths;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(first->parent_path(), error)) {
    if (entry.is_regular_file(error) && is_wav_name(entry.path())) paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  s.audio.preload(paths);
}

}  // namespace somnara
