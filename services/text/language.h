// Which language the show speaks: German, as it always did, or English.
// Decided once at the start from the command line or the desktop's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace somnara {

enum class Language { German, English };

// The locale variables in the order gettext reads them.
struct LocaleEnvironment {
  std::string language;  // LANGUAGE: a colon-separated list of preferences
  std::string lc_all;
  std::string lc_messages;
  std::string lang;
};

// The current process's locale variables (unset ones empty).
LocaleEnvironment read_locale_environment();

// English for an English locale, German for a German one and for every
// other: the show was never made in any third language.
Language language_from_locale(const LocaleEnvironment& env);

// The language a run speaks: the command line's choice if any, else the
// locale's.
Language choose_language(std::optional<Language> chosen, const LocaleEnvironment& env);

// "de" and "en", as on the command line.
std::optional<Language> language_from_code(std::string_view code);

}  // namespace somnara
