// What tells one state of a host folder from the next, and whether that is
// sure to change with the folder's next change. Every change to a folder,
// setting its modification time included, sets its status-change time to
// the present as the file system's clock reads it, at that file system's
// resolution (a clock tick on most, two seconds on the coarsest). That time
// cannot be set by hand: one far from the present, before it or (after the
// clock was put back) ahead of it, is sure to move with the next change,
// whatever the modification time says. One within the resolution of the
// present may come back unchanged after a change that also dates the
// folder back to where it was.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <filesystem>
#include <optional>

namespace somnara {

struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};  // the status change

  bool operator==(const FolderStamp& o) const;
};

// Nothing when `dir` is not a folder.
std::optional<FolderStamp> folder_stamp(const std::filesystem::path& dir);

// Whether any change made to the folder from `since` up to `now` (both read
// from the real-time clock) must have given it another stamp than `stamp`.
bool changes_show(const FolderStamp& stamp, const timespec& since, const timespec& now);

}  // namespace somnara
