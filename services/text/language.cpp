#include "services/text/language.h"

#include <cstdlib>

namespace somnara {
namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The language part of a locale name: "en" of "en_GB.UTF-8" or "en@x".
std::string_view language_part(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@")); }

}  // namespace

LocaleEnvironment read_locale_environment() {
  return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::optional<Language> language_from_code(std::string_view code) {
  if (code == "de") return Language::German;
  if (code == "en") return Language::English;
  return std::nullopt;
}

Language language_from_locale(const LocaleEnvironment& env) {
  // gettext passes LANGUAGE over while the locale is "C". We read it in any
  // case: the program needs no installed locale, and on a system without
  // one LANGUAGE is often the only thing a person set.
  std::string_view list = env.language;
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    if (const auto chosen = language_from_code(language_part(list.substr(0, colon)))) return *chosen;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  for (const std::string* locale : {&env.lc_all, &env.lc_messages, &env.lang}) {
    if (locale->empty()) continue;
    return language_part(*locale) == "en" ? Language::English : Language::German;
  }
  return Language::German;
}

Language choose_language(std::optional<Language> chosen, const LocaleEnvironment& env) {
  return chosen ? *chosen : language_from_locale(env);
}

}  // namespace somnara
