/*
 * Turns a backslash-separated name into the path of an existing host file. The name is first cut
 * into parts, converted to UTF-8 as host names are compared in that form; then each directory part
 * is looked up in a sorted listing, and the last part is matched as a pattern against ordinary
 * files. Nothing is kept between calls, and a name that is refused or not found gives nullopt.
 */
#include "services/dos_names.h"

#include <iconv.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "services/runtime.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;

// A name part in Windows-1252 as UTF-8, through iconv; undefined codes give
// an empty result, which matches nothing.
std::string to_utf8(std::string_view part) {
  iconv_t cd = iconv_open("UTF-8", "CP1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(part);
  std::string in(part);
  // Room for four bytes per character, more than any Windows-1252 character needs in UTF-8, so a
  // failed conversion means bad input and not a full buffer.
  std::string out(in.size() * 4 + 4, '\0');
  char* inp = in.data();
  char* outp = out.data();
  std::size_t inleft = in.size(), outleft = out.size();
  const std::size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return {};
  out.resize(out.size() - outleft);
  return out;
}

// Folds only A to Z; accented letters must agree in case.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

// Wildcard match without regard to case; "*.*" matches names without a dot
// too, as it always did.
bool wild_match(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // Mismatch after a star: let the star take one more character and retry from there. With
      // "*ab" against "aab" the first try fails at the second "a", the retry from index 1
      // succeeds.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<fs::directory_entry> sorted_entries(const fs::path& dir) {
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  // The error code keeps an unreadable directory from throwing; it simply lists as empty.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  // Directory order is unspecified, so sorting makes "the first match" the same on each run.
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path().filename() < b.path().filename(); });
  return entries;
}

}  // namespace

std::optional<fs::path> find_dos_file(const fs::path& base, std::string_view dos_name) {
  dos_name = dos_name.substr(0, std::min(dos_name.size(), kMaxDosName));
  if (dos_name.empty()) return std::nullopt;
  if (dos_name.front() == '\\' || dos_name.front() == '/') return std::nullopt;
  if (dos_name.size() >= 2 && dos_name[1] == ':') return std::nullopt;

  std::vector<std::string> parts;
  std::size_t start = 0;
  // Runs one step past the end so that the last part is closed without a separator after it.
  for (std::size_t i = 0; i <= dos_name.size(); ++i) {
    if (i == dos_name.size() || dos_name[i] == '\\' || dos_name[i] == '/') {
      std::string part(dos_name.substr(start, i - start));
      start = i + 1;
      // Doubled separators and "." change nothing: "A\\.\B" gives the parts A and B.
      if (part.empty() || part == ".") continue;
      if (part == "..") return std::nullopt;
      parts.push_back(to_utf8(part));
      if (parts.back().empty()) return std::nullopt;
    }
  }
  if (parts.empty()) return std::nullopt;

  fs::path dir = base;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i].find_first_of("*?") != std::string::npos) return std::nullopt;
    std::optional<fs::path> next;
    for (const auto& e : sorted_entries(dir)) {
      std::error_code ec;
      if (e.is_directory(ec) && same_name(parts[i], e.path().filename().string())) {
        next = e.path();
        break;
      }
    }
    if (!next) return std::nullopt;
    dir = *next;
  }
  const std::string& last = parts.back();
  for (const auto& e : sorted_entries(dir)) {
    const std::string name = e.path().filename().string();
    std::error_code ec;
    if (name.empty() || name.front() == '.') continue;  // hidden
    if (!e.is_regular_file(ec)) continue;                // directories, devices, dangling links
    if (wild_match(last, name)) return e.path();
  }
  return std::nullopt;
}

std::optional<fs::path> find_dos_file(std::string_view dos_name) { return find_dos_file(svc().working_dir, dos_name); }

}  // namespace somnara
