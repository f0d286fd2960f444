// The run's language: chosen from the command line or the locale variables,
// and the program's texts looked up in it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/text/language.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

// One row of the choice table. The four strings of env stand for LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG, in that order, as the case names show; option is the command line's choice, nullopt when
// none was given.
struct LocaleCase {
  const char* name;
  LocaleEnvironment env;
  std::optional<Language> option;
  Language expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LocaleCase; failures then print the case's name.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class LanguageChoice : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageChoice, FollowsTheOptionThenTheLocaleInGettextsOrder) {
  const LocaleCase& c = GetParam();
  EXPECT_EQ(choose_language(c.option, c.env), c.expected);
}

constexpr auto kDe = Language::German;
constexpr auto kEn = Language::English;

// Two rules meet here. In LANGUAGE, unknown entries are passed over: "fr:it:en_GB:de" skips fr and
// it, and en_GB gives English before de or LC_ALL is asked. Among the other variables the first
// one set decides, so LC_ALL=fr_FR.UTF-8 gives German although LANG is English. The names become
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(
        LocaleCase{"nothing_set", {}, std::nullopt, kDe}, LocaleCase{"lang_en", {"", "", "", "en"}, std::nullopt, kEn},
        LocaleCase{"lang_en_gb_utf8", {"", "", "", "en_GB.UTF-8"}, std::nullopt, kEn},
        LocaleCase{"lang_en_us_modifier", {"", "", "", "en_US@x"}, std::nullopt, kEn},
        LocaleCase{"lang_en_with_codeset_only", {"", "", "", "en.UTF-8"}, std::nullopt, kEn},
        LocaleCase{"lang_de", {"", "", "", "de_DE.UTF-8"}, std::nullopt, kDe},
        LocaleCase{"lang_c", {"", "", "", "C"}, std::nullopt, kDe},
        LocaleCase{"lang_c_utf8", {"", "", "", "C.UTF-8"}, std::nullopt, kDe},
        LocaleCase{"lang_posix", {"", "", "", "POSIX"}, std::nullopt, kDe},
        LocaleCase{"lang_french", {"", "", "", "fr_FR.UTF-8"}, std::nullopt, kDe},
        LocaleCase{"lang_english_spelled_out", {"", "", "", "english"}, std::nullopt, kDe},
        LocaleCase{"lc_messages_before_lang", {"", "", "en_GB.UTF-8", "de_DE.UTF-8"}, std::nullopt, kEn},
        LocaleCase{"lc_all_before_lc_messages", {"", "de_DE.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8"}, std::nullopt, kDe},
        LocaleCase{"first_set_decides_even_if_foreign", {"", "fr_FR.UTF-8", "", "en_GB.UTF-8"}, std::nullopt, kDe},
        LocaleCase{"language_before_lc_all", {"en", "de_DE.UTF-8", "", ""}, std::nullopt, kEn},
        LocaleCase{"language_list_first_known_decides", {"fr:it:en_GB:de", "de_DE.UTF-8", "", ""}, std::nullopt, kEn},
        LocaleCase{"language_list_german_first", {"de_AT:en", "", "", "en_US.UTF-8"}, std::nullopt, kDe},
        LocaleCase{"language_without_known_entry_falls_through", {"fr:es", "", "", "en_US.UTF-8"}, std::nullopt, kEn},
        LocaleCase{"language_empty_entries_skipped", {"::en", "", "", ""}, std::nullopt, kEn},
        // gettext would pass LANGUAGE over under "C"; the program needs no locale.
        LocaleCase{"language_read_under_c", {"en", "C", "", ""}, std::nullopt, kEn},
        LocaleCase{"option_en_over_german_locale", {"de", "de_DE.UTF-8", "", ""}, kEn, kEn},
        LocaleCase{"option_de_over_english_locale", {"en", "en_GB.UTF-8", "", "en_GB.UTF-8"}, kDe, kDe}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LanguageCode, TakesExactlyDeAndEn) {
  EXPECT_EQ(language_from_code("de"), kDe);
  EXPECT_EQ(language_from_code("en"), kEn);
  // "en_GB" counts as English in a locale variable but is no language code here.
  for (const char* other : {"", "EN", "en_GB", "english", "fr", "d"})
    EXPECT_EQ(language_from_code(other), std::nullopt);
}

// The list of missing texts outlives a single test, so it is cleared on both sides of each one.
class Lookup : public ::testing::Test {
 protected:
  void SetUp() override { forget_missing_translations(); }
  void TearDown() override { forget_missing_translations(); }
};

// German is the program's own text, the very bytes, and never noted missing.
TEST_F(Lookup, GermanIsTheTextItself) {
  LanguageScope german(kDe);
  const std::string text = "K\xF6nnen Sie die Sampl - Ausgabe benutzen? (SOUNDBLASTER o.\xE4.)";
  // Comparing the data pointers checks the address, not the characters: German must come back as a
  // view of the caller's own text, without a copy.
  EXPECT_EQ(localized(text).data(), text.data());
  EXPECT_EQ(localized("voice X", "Kein Eintrag \x01").data(), std::string_view("Kein Eintrag \x01").data());
  EXPECT_TRUE(missing_translations().empty());
}

// Every entry of the compiled table is found by its German (and context),
// so the table's order and its bytes agree with the lookup.
TEST_F(Lookup, EnglishFindsEveryEntryOfTheTable) {
  LanguageScope english(kEn);
  // With an empty table the loop below would pass without checking anything.
  ASSERT_FALSE(english_texts().empty());
  for (const Translation& t : english_texts()) {
    EXPECT_EQ(localized(t.context, t.german), t.english) << t.german;
    EXPECT_FALSE(t.english.empty()) << t.german;
  }
  // Catches what the comparison above cannot: a failed lookup returns the German, which would
  // still match an entry whose English is the same.
  EXPECT_TRUE(missing_translations().empty());
}

TEST_F(Lookup, MissingEnglishFallsBackToGermanAndIsNotedOnce) {
  LanguageScope english(kEn);
  const Translation& any = english_texts().front();
  // The octal escape ends after three digits; a hex escape would also swallow the "be" that
  // follows.
  const std::string unknown = "Dieser Text steht in keiner \334bersetzung.";
  EXPECT_EQ(localized(unknown), unknown);
  EXPECT_EQ(localized(unknown), unknown);
  // A context makes another entry: the same German under an unknown one is missing.
  EXPECT_EQ(localized("keiner", any.german), any.german);
  // Three lookups failed, but the repeated one is noted once, which leaves two entries in the
  // order they were first missed.
  ASSERT_EQ(missing_translations().size(), 2u);
  EXPECT_EQ(missing_translations()[0], unknown);
  // A missing text with a context is noted as context, byte 4, German, the way gettext joins them
  // in its catalogues.
  EXPECT_EQ(missing_translations()[1], std::string("keiner\x04") + std::string(any.german));
}

TEST_F(Lookup, TheScopeEndsItsLanguage) {
  // German is in force while no scope is open.
  EXPECT_EQ(current_language(), kDe);
  {
    LanguageScope english(kEn);
    EXPECT_EQ(current_language(), kEn);
  }
  EXPECT_EQ(current_language(), kDe);
}

}  // namespace
}  // namespace somnara
