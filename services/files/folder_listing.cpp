/*
 * Lists a host folder's entries that have a Windows-1252 spelling, in path order, and keeps up to
 * 64 such listings in memory. A lookup first takes the folder's stamp, then hands out the kept
 * listing if that stamp still matches and a change would have shown, and otherwise reads the
 * folder again. Callers share a constant listing, so one dropped from the cache stays valid for
 * whoever still holds it. One mutex covers the whole lookup, the reading included.
 */
#include "services/files/folder_listing.h"

#include <time.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <system_error>

#include "services/files/dos_spelling.h"
#include "services/files/folder_stamp.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;

bool folded_less(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return fold_case(x) < fold_case(y); });
}

std::vector<FolderEntry> read_folder(const fs::path& dir) {
  std::vector<FolderEntry> entries;
  std::error_code ec;
  // An error on opening or stepping ends the loop without an exception; the entries read up to
  // then are still returned.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    auto name = dos_spelling(it->path().filename().string());
    if (!name) continue;
    std::error_code ignored;
    entries.push_back({it->path(), std::move(*name), it->symlink_status(ignored).type()});
  }
  // All paths share the folder, so their whole spelling sorts as their names
  // do, without taking each path apart.
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.path.native() < b.path.native(); });
  return entries;
}

// Enough for every folder the program names; a run that somehow names more
// starts over rather than grow without end.
constexpr std::size_t kMaxFolders = 64;

struct CachedListing {
  FolderStamp stamp;
  timespec read_start{};
  std::shared_ptr<const FolderListing> listing;
};

}  // namespace

bool FolderEntry::directory() const {
  std::error_code ignored;
  return type == fs::file_type::symlink ? fs::is_directory(path, ignored) : type == fs::file_type::directory;
}

bool FolderEntry::ordinary_file() const {
  std::error_code ignored;
  return type == fs::file_type::symlink ? fs::is_regular_file(path, ignored) : type == fs::file_type::regular;
}

FolderListing::FolderListing(std::vector<FolderEntry> entries) : entries_(std::move(entries)) {
  by_folded_name_.resize(entries_.size());
  for (std::uint32_t i = 0; i < by_folded_name_.size(); ++i) by_folded_name_[i] = i;
  // The positions start out ascending, so the stable sort leaves names that differ only in case in
  // path order: "A.WAV" before "a.wav".
  std::stable_sort(by_folded_name_.begin(), by_folded_name_.end(), [this](std::uint32_t a, std::uint32_t b) {
    return folded_less(entries_[a].name, entries_[b].name);
  });
}

// The pointers lead into entries_, so the caller must hold on to the listing for as long as it
// uses them.
std::vector<const FolderEntry*> FolderListing::named(std::string_view dos_name) const {
  struct Less {
    const std::vector<FolderEntry>& entries;
    bool operator()(std::uint32_t a, std::string_view b) const { return folded_less(entries[a].name, b); }
    bool operator()(std::string_view a, std::uint32_t b) const { return folded_less(a, entries[b].name); }
  };
  const auto [first, last] = std::equal_range(by_folded_name_.begin(), by_folded_name_.end(), dos_name, Less{entries_});
  std::vector<const FolderEntry*> found;
  for (auto it = first; it != last; ++it) found.push_back(&entries_[*it]);
  return found;
}

std::shared_ptr<const FolderListing> folder_listing(const fs::path& dir) {
  static std::mutex mutex;
  static std::map<fs::path, CachedListing> cache;
  const std::lock_guard lock(mutex);

  // The clock before the stamp and the stamp before the read: a change
  // made meanwhile shows as another stamp next time.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const auto stamp = folder_stamp(dir);
  if (!stamp) {
    cache.erase(dir);
    return std::make_shared<const FolderListing>(std::vector<FolderEntry>{});
  }
  if (const auto it = cache.find(dir);
      it != cache.end() && it->second.stamp == *stamp && changes_show(*stamp, it->second.read_start, now))
    return it->second.listing;

  auto listing = std::make_shared<const FolderListing>(read_folder(dir));
  // Kept only if the folder last changed long enough ago: changed at second 100, a listing read at
  // 102 is not kept (100 + 3 is not below 102), one read at 104 is.
  if (changes_show(*stamp, now, now)) {
    if (cache.size() >= kMaxFolders) cache.clear();
    cache[dir] = {*stamp, now, listing};
  } else {
    cache.erase(dir);
  }
  return listing;
}

}  // namespace somnara
