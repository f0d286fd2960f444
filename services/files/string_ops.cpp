// The program's string operations on Windows-1252 byte strings; positions
// count from 1.
#include <algorithm>
#include <cstdint>

#include "services/somnara_services.h"

namespace somnara {

std::int32_t G_INSTR(std::string_view text, std::string_view pattern, std::int32_t start) {
  const std::int64_t from = std::max<std::int64_t>(start, 1);  // 0 and below mean the beginning
  if (from > static_cast<std::int64_t>(text.size())) return 0;
  // An empty pattern is found right at the start position.
  const auto at = text.find(pattern, static_cast<std::size_t>(from - 1));
  // Back from a 0-based index to a position: "an" in "banana" from 3 is searched from index 2,
  // found at index 3 and returned as 4.
  return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at + 1);
}

// A start below 1 counts as 1 and does not shorten the length: from "ABCDE", start -2 and length 3
// give "ABC". A length past the end is cut: start 4 and length 10 give "DE".
std::string G_MID2STR(std::string_view text, std::int32_t start, std::int32_t length) {
  const std::int64_t from = std::max<std::int64_t>(start, 1);
  if (length <= 0 || from > static_cast<std::int64_t>(text.size())) return {};
  return std::string(text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(length)));
}

// Whether a sorts after b, tested as b before a, so equal strings give 0. Bytes compare unsigned;
// otherwise 0xE4 would sort before "A" where char is signed.
std::int16_t G_SGT(std::string_view a, std::string_view b) {
  const auto byte_less = [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); };
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), byte_less) ? -1 : 0;
}

std::string G_SADD1(std::string_view a, std::string_view b) { return std::string(a).append(b); }

std::string G_SADD3(std::string_view a, std::string_view b, std::string_view c) {
  return std::string(a).append(b).append(c);
}

std::string G_POPSADD(std::string_view a, std::string_view b) { return std::string(a).append(b); }

}  // namespace somnara
