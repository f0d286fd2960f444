#include "services/files/dos_names.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "services/files/dos_spelling.h"
#include "services/files/folder_listing.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;

// Wildcard match without regard to case; "*.*" matches names without a dot
// too, as it always did.
bool wild_match(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    // A star in the pattern is always a wildcard, even against a '*' that a
    // host name may hold.
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || fold_case(pattern[p]) == fold_case(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool hidden(std::string_view name) { return !name.empty() && name.front() == '.'; }

// A name split into the directories it passes and its last part, all in
// Windows-1252.
struct DosName {
  std::vector<std::string> dirs;
  std::string last;
};

std::optional<DosName> split_dos_name(std::string_view dos_name) {
  dos_name = dos_name.substr(0, std::min(dos_name.size(), kMaxDosName));
  if (dos_name.empty()) return std::nullopt;
  if (dos_name.front() == '\\' || dos_name.front() == '/') return std::nullopt;
  if (dos_name.size() >= 2 && dos_name[1] == ':') return std::nullopt;

  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= dos_name.size(); ++i) {
    if (i == dos_name.size() || dos_name[i] == '\\' || dos_name[i] == '/') {
      std::string part(dos_name.substr(start, i - start));
      start = i + 1;
      if (part.empty() || part == ".") continue;
      if (part == "..") return std::nullopt;
      parts.push_back(std::move(part));
    }
  }
  if (parts.empty()) return std::nullopt;
  DosName name;
  name.last = std::move(parts.back());
  parts.pop_back();
  for (const auto& dir : parts)
    if (dir.find_first_of("*?") != std::string::npos) return std::nullopt;  // wildcards only in the last part
  name.dirs = std::move(parts);
  return name;
}

// Every directory that the leading parts lead to. Letters are matched
// without regard to case, so a host that holds both "SAM" and "sam" gives
// both, in name order.
std::vector<fs::path> matching_dirs(const fs::path& base, const std::vector<std::string>& parts) {
  std::vector<fs::path> current{base};
  for (const auto& part : parts) {
    std::vector<fs::path> next;
    for (const auto& dir : current) {
      const auto listing = folder_listing(dir);  // holds the entries that `named` points into
      for (const FolderEntry* e : listing->named(part))
        if (e->directory()) next.push_back(e->path);
    }
    current = std::move(next);
  }
  return current;
}

// A last part a new file may carry: no wildcards, no control codes, none of
// the characters file names never hold, and not hidden.
bool valid_new_name(std::string_view name) {
  if (hidden(name)) return false;
  return std::none_of(name.begin(), name.end(), [](char ch) {
    return static_cast<unsigned char>(ch) < 0x20 || std::string_view("*?<>:\"|").find(ch) != std::string_view::npos;
  });
}

// True when `p` lies strictly below `base` once links are resolved.
bool is_below(const fs::path& base, const fs::path& p) {
  std::error_code ec;
  const fs::path b = fs::canonical(base, ec);
  if (ec) return false;
  const fs::path t = fs::weakly_canonical(p, ec);
  if (ec) return false;
  const auto [bi, ti] = std::mismatch(b.begin(), b.end(), t.begin(), t.end());
  return bi == b.end() && ti != t.end();
}

}  // namespace

std::optional<fs::path> find_dos_file(const fs::path& base, std::string_view dos_name) {
  const auto name = split_dos_name(dos_name);
  if (!name) return std::nullopt;
  const bool wildcards = name->last.find_first_of("*?") != std::string::npos;
  for (const auto& dir : matching_dirs(base, name->dirs)) {
    const auto listing = folder_listing(dir);
    // Without wildcards the pattern matches exactly the names that are the
    // same without regard to case, which the listing finds without a scan.
    if (!wildcards) {
      for (const FolderEntry* e : listing->named(name->last))
        if (!hidden(e->name) && e->ordinary_file()) return e->path;
      continue;
    }
    for (const auto& e : listing->entries())
      if (!hidden(e.name) && wild_match(name->last, e.name) && e.ordinary_file()) return e.path;
  }
  return std::nullopt;
}

std::optional<fs::path> dos_file_for_writing(const fs::path& base, std::string_view dos_name) {
  const auto name = split_dos_name(dos_name);
  if (!name || !valid_new_name(name->last)) return std::nullopt;
  const auto dirs = matching_dirs(base, name->dirs);
  if (dirs.empty()) return std::nullopt;

  std::optional<fs::path> target;
  for (const auto& dir : dirs) {
    const auto listing = folder_listing(dir);
    const auto same = listing->named(name->last);
    if (same.empty()) continue;
    if (!same.front()->ordinary_file()) return std::nullopt;  // a directory or device of that name
    target = same.front()->path;
    break;
  }
  if (!target) {
    const auto host_name = host_spelling(name->last);
    if (!host_name) return std::nullopt;
    target = dirs.front() / *host_name;
  }
  if (!is_below(base, *target)) return std::nullopt;
  return target;
}

}  // namespace somnara
