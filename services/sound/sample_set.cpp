/*
 * Collects the paths of the WAV files in the sample folder, adds those of the English folder when
 * that language is active, and hands the whole list to the audio device in one call.
 */
#include "services/sound/sample_set.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "services/files/dos_names.h"
#include "services/runtime.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

bool is_wav_name(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // The lambda takes unsigned char because std::tolower is undefined for negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The extension test comes first and guarantees a non-empty name for front().
  return ext == ".wav" && path.filename().string().front() != '.';
}

// Adds the WAV files of `folder`, sorted.
void add_wav_files(const std::filesystem::path& folder, std::vector<std::string>& paths) {
  std::vector<std::string> found;
  // With an error code, a folder that cannot be opened gives an empty range instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && is_wav_name(entry.path())) found.push_back(entry.path().string());
  }
  // Directory iteration has no specified order.
  std::sort(found.begin(), found.end());
  paths.insert(paths.end(), found.begin(), found.end());
}

}  // namespace

void preload_samples() {
  Services& s = svc();
  const auto first = find_dos_file(s.working_dir, "SAM\\*.*");
  // Without a match in SAM nothing is preloaded, not even the English files.
  if (!first) return;
  std::vector<std::string> paths;
  add_wav_files(first->parent_path(), paths);
  // An English run plays the English voices in place of the German ones.
  if (current_language() == Language::English) {
    if (const auto english = find_dos_file(s.working_dir, "EN\\SAM\\*.*")) add_wav_files(english->parent_path(), paths);
  }
  s.audio.preload(paths);
}

}  // namespace somnara
