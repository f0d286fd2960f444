// The entries of a host folder that the program can name, in name order so
// that "the first match" is the same on every run, with their Windows-1252
// names. A folder is read once and the listing kept while the folder's
// identity and time stamps stay the same: adding, removing or renaming an
// entry changes them, and a listing is not kept while a change might leave
// them as they are, in the first seconds after the folder's last change
// (folder_stamp.h). A crowded folder (thousands of samples) thus costs one
// stat per lookup instead of a read, a conversion and a sort, whatever its
// modification time says, ahead of the clock included.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace somnara {

struct FolderEntry {
  std::filesystem::path path;
  std::string name;  // Windows-1252
  // The entry's own type; for a link, what it points at is asked afresh on
  // every use, since retargeting a link leaves the folder unchanged.
  std::filesystem::file_type type = std::filesystem::file_type::none;

  // Links are followed: a link the user made inside the working directory
  // stands for what it points at.
  bool directory() const;
  bool ordinary_file() const;
};

class FolderListing {
 public:
  explicit FolderListing(std::vector<FolderEntry> entries);
  const std::vector<FolderEntry>& entries() const { return entries_; }
  // The entries whose name equals `dos_name` without regard to case, in
  // name order.
  std::vector<const FolderEntry*> named(std::string_view dos_name) const;

 private:
  std::vector<FolderEntry> entries_;
  std::vector<std::uint32_t> by_folded_name_;  // positions, sorted by name without case, then position
};

// The listing of `dir`; empty when it cannot be read.
std::shared_ptr<const FolderListing> folder_listing(const std::filesystem::path& dir);

}  // namespace somnara
