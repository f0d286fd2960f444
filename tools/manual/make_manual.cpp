// make_manual <source.txt> <SOMNARA.TXT>: builds the manual file from its
// UTF-8 source. The viewer shows 19 lines a page and reads up to the first
// line holding "***", byte strings in Windows-1252 with CR LF line ends.
// In the source a line holding only a form feed ends a page: the page is
// filled up with empty lines so the next one starts on a fresh screen.
// Refuses a source whose page is too long, whose "***" line is not its
// last, or that holds a character Windows-1252 cannot show.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/recode.h"

namespace {

constexpr std::size_t kPageLines = 19;
constexpr std::size_t kMaxLineBytes = 255;  // the viewer's line buffer

int fail(std::size_t line, const char* why) {
  std::fprintf(stderr, "make_manual: source line %zu: %s\n", line, why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_manual <source.txt> <SOMNARA.TXT>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make_manual: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> out;
  std::size_t on_page = 0;
  std::string line;
  std::size_t number = 0;
  bool ended = false;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (ended) {
      if (!line.empty()) return fail(number, "text after the \"***\" line");
      continue;
    }
    if (line == "\f") {
      while (on_page < kPageLines) {
        out.emplace_back();
        ++on_page;
      }
      on_page = 0;
      continue;
    }
    if (on_page == kPageLines) return fail(number, "page longer than 19 lines");
    std::string bytes;
    if (!recode("CP1252", "UTF-8", line, bytes)) return fail(number, "not representable in Windows-1252");
    if (bytes.size() > kMaxLineBytes) return fail(number, "line longer than 255 bytes");
    out.push_back(bytes);
    ++on_page;
    ended = bytes.find("***") != std::string::npos;
  }
  if (!ended) return fail(number, "the manual must end with a line holding \"***\"");

  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  for (const std::string& l : out) file << l << "\r\n";
  file.close();
  if (!file) {
    std::fprintf(stderr, "make_manual: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
