// The string operations on byte strings, and the program's end by G_QUIT.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "services/somnara_services.h"
#include "support/headless_fixture.h"
#include "support/working_dir_fixture.h"

namespace somnara {
namespace {

using namespace std::string_literals;

TEST(StringOps, Instr) {
  const struct {
    std::string text, pattern;
    std::int32_t start, expected;
  } cases[] = {
      {"  ***  ", "***", 0, 3},
      {"**", "***", 0, 0},
      {"abcabc", "bc", 0, 2},
      {"abcabc", "bc", 1, 2},
      {"abcabc", "bc", 3, 5},
      {"abcabc", "bc", 5, 5},
      {"abcabc", "bc", 6, 0},
      {"abc", "c", 3, 3},
      {"abc", "c", 4, 0},  // start beyond the end
      {"abc", "c", INT32_MAX, 0},
      {"abc", "abc", -5, 1},  // below 1 counts as 1
      {"abc", "abcd", 0, 0},
      {"aaa", "aa", 2, 2},
      {"ABC", "b", 0, 0},  // case counts
      {"a\0b\0"s, "\0"s, 3, 4},
      {"x\xE4y", "\xE4y", 0, 2},
      // An empty pattern is found at the start, as long as that lies in the text.
      {"abc", "", 0, 1},
      {"abc", "", 3, 3},
      {"abc", "", 4, 0},
      {"", "", 0, 0},
      {"", "a", 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(G_INSTR(c.text, c.pattern, c.start), c.expected)
        << '"' << c.text << "\" \"" << c.pattern << "\" " << c.start;
}

TEST(StringOps, Mid) {
  const struct {
    std::string text;
    std::int32_t start, length;
    std::string expected;
  } cases[] = {
      {"Hallo", 5, 3, "o"},          {"Hallo", 6, 3, ""},   {"Hallo", 1, 5, "Hallo"},    {"Hallo", 2, 100, "allo"},
      {"Hallo", 4, INT32_MAX, "lo"}, {"Hallo", 0, 2, "Ha"}, {"Hallo", -3, 2, "Ha"},      {"Hallo", INT32_MIN, 1, "H"},
      {"Hallo", 2, 0, ""},           {"Hallo", 2, -1, ""},  {"Hallo", INT32_MAX, 1, ""}, {"", 1, 1, ""},
      {"a\0b"s, 2, 2, "\0b"s},
  };
  for (const auto& c : cases)
    EXPECT_EQ(G_MID2STR(c.text, c.start, c.length), c.expected) << '"' << c.text << "\" " << c.start << " " << c.length;
}

TEST(StringOps, GreaterThan) {
  const struct {
    std::string a, b;
    std::int16_t expected;
  } cases[] = {
      {"a", "", -1},                                             // a key against nothing
      {"", "", 0},       {"", "a", 0},         {"\0"s, "", -1},  // a NUL byte is still a byte
      {"ab", "a", -1},                                           // the longer of two is greater
      {"a", "ab", 0},    {"b", "a", -1},       {"a", "b", 0},
      {"abc", "abc", 0}, {"\xE4", "z", -1},  // bytes compare unsigned
      {"z", "\xE4", 0},  {"\x80", "\x7F", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(G_SGT(c.a, c.b), c.expected) << '"' << c.a << "\" \"" << c.b << '"';
}

TEST(StringOps, JoiningKeepsEveryByte) {
  EXPECT_EQ(G_SADD1("ab\0"s, "\xFF"), "ab\0\xFF"s);
  EXPECT_EQ(G_POPSADD("", "x"), "x");
  EXPECT_EQ(G_SADD3("Handbuch", " - ", "Seite 1"), "Handbuch - Seite 1");
}

using QuitTest = testing::HeadlessTest;

TEST_F(QuitTest, QuitEndsWithCodeZeroAndClosesTheWindows) {
  G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  EXPECT_EQ(testing::exit_code_of([] { G_QUIT(); }), 0);
  EXPECT_EQ(services().windows.current(), nullptr);
}

}  // namespace
}  // namespace somnara
