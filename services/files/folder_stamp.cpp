#include "services/files/folder_stamp.h"

#include <sys/stat.h>

namespace somnara {
namespace {

// More than the coarsest resolution, in whole seconds.
constexpr time_t kStampResolution = 3;

bool same_time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

bool FolderStamp::operator==(const FolderStamp& o) const {
  return device == o.device && inode == o.inode && same_time(modified, o.modified) && same_time(changed, o.changed);
}

std::optional<FolderStamp> folder_stamp(const std::filesystem::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return FolderStamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
}

bool changes_show(const FolderStamp& stamp, const timespec& since, const timespec& now) {
  // A change made from `since` up to `now` sets the status-change time to
  // a moment in between, read at the file system's resolution.
  return stamp.changed.tv_sec + kStampResolution < since.tv_sec || stamp.changed.tv_sec > now.tv_sec + kStampResolution;
}

}  // namespace somnara
