// How the program's Windows-1252 names meet the host's UTF-8 names, and the
// letter case that DOS names ignore.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace somnara {

// The Windows-1252 spelling of a host name, or nothing when a character has
// none (such a name cannot be named by the program).
std::optional<std::string> dos_spelling(std::string_view host_name);
// The host spelling of a Windows-1252 name, or nothing when a code has no
// character.
std::optional<std::string> host_spelling(std::string_view dos_name);

namespace detail {
// Lower case in Windows-1252: ASCII, the accented letters À..Þ (not ×), and
// the four pairs in the 0x80 block (Š, Œ, Ž, Ÿ).
constexpr std::array<unsigned char, 256> kLowerCase = [] {
  std::array<unsigned char, 256> lower{};
  for (int c = 0; c < 256; ++c) lower[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) lower[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 0x20);
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) lower[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 0x20);
  lower[0x8A] = 0x9A;
  lower[0x8C] = 0x9C;
  lower[0x8E] = 0x9E;
  lower[0x9F] = 0xFF;
  return lower;
}();
}  // namespace detail

// Inline and by table: folding runs for every character of every name
// compared in a folder of thousands.
inline unsigned char fold_case(char ch) { return detail::kLowerCase[static_cast<unsigned char>(ch)]; }

}  // namespace somnara
