#include "services/files/dos_names.h"

#include <iconv.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace somnara {
namespace {

namespace fs = std::filesystem;

// One direction of the conversion between the program's Windows-1252 names
// and the host's UTF-8 names. Codes without a counterpart give nothing, so
// such a name matches nothing.
class NameConverter {
 public:
  NameConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~NameConverter() {
    if (available()) iconv_close(cd_);
  }
  NameConverter(const NameConverter&) = delete;
  NameConverter& operator=(const NameConverter&) = delete;

  std::optional<std::string> operator()(std::string_view in) const {
    if (!available()) {
      // Without the converter only plain ASCII is spelled the same both ways.
      if (std::any_of(in.begin(), in.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return std::nullopt;
      return std::string(in);
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // fresh shift state
    std::string src(in);
    std::string out(src.size() * 4 + 4, '\0');
    char* inp = src.data();
    char* outp = out.data();
    std::size_t inleft = src.size(), outleft = out.size();
    if (iconv(cd_, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outleft);
    return out;
  }

 private:
  bool available() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t cd_;
};

const NameConverter& host_to_dos() {
  static const NameConverter c("CP1252", "UTF-8");
  return c;
}
const NameConverter& dos_to_host() {
  static const NameConverter c("UTF-8", "CP1252");
  return c;
}

// Lower case in Windows-1252: ASCII, the accented letters À..Þ (not ×), and
// the four pairs in the 0x80 block.
unsigned char fold(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A:
      return 0x9A;  // Š
    case 0x8C:
      return 0x9C;  // Œ
    case 0x8E:
      return 0x9E;  // Ž
    case 0x9F:
      return 0xFF;  // Ÿ
    default:
      return c;
  }
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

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
    } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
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

struct Entry {
  fs::path path;
  std::string name;  // Windows-1252
  bool directory = false;
  bool ordinary_file = false;
};

// The entries of a directory that the program can name, in name order so
// that "the first match" is the same on every run.
std::vector<Entry> entries_of(const fs::path& dir) {
  std::vector<Entry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    auto name = host_to_dos()(it->path().filename().string());
    if (!name) continue;
    std::error_code ignored;
    // Links are followed: a link the user made inside the working directory
    // stands for what it points at.
    entries.push_back({it->path(), std::move(*name), it->is_directory(ignored), it->is_regular_file(ignored)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.path.filename() < b.path.filename(); });
  return entries;
}

// Every directory that the leading parts lead to. Letters are matched
// without regard to case, so a host that holds both "SAM" and "sam" gives
// both, in name order.
std::vector<fs::path> matching_dirs(const fs::path& base, const std::vector<std::string>& parts) {
  std::vector<fs::path> current{base};
  for (const auto& part : parts) {
    std::vector<fs::path> next;
    for (const auto& dir : current)
      for (const auto& e : entries_of(dir))
        if (e.directory && same_name(part, e.name)) next.push_back(e.path);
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
  for (const auto& dir : matching_dirs(base, name->dirs))
    for (const auto& e : entries_of(dir))
      if (e.ordinary_file && !hidden(e.name) && wild_match(name->last, e.name)) return e.path;
  return std::nullopt;
}

std::optional<fs::path> dos_file_for_writing(const fs::path& base, std::string_view dos_name) {
  const auto name = split_dos_name(dos_name);
  if (!name || !valid_new_name(name->last)) return std::nullopt;
  const auto dirs = matching_dirs(base, name->dirs);
  if (dirs.empty()) return std::nullopt;

  std::optional<fs::path> target;
  for (const auto& dir : dirs) {
    for (const auto& e : entries_of(dir)) {
      if (!same_name(name->last, e.name)) continue;
      if (!e.ordinary_file) return std::nullopt;  // a directory or device of that name
      target = e.path;
      break;
    }
    if (target) break;
  }
  if (!target) {
    const auto host_name = dos_to_host()(name->last);
    if (!host_name) return std::nullopt;
    target = dirs.front() / *host_name;
  }
  if (!is_below(base, *target)) return std::nullopt;
  return target;
}

}  // namespace somnara
