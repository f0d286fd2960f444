// The program's texts in the language of the run. Every text is written in
// the program in German, as it is shown in German; in an English run it is
// looked up in the English table that the build compiles from po/en.po.
// The lookup is the program's own rather than the C library's gettext,
// which would need installed locales and behaves otherwise in the browser.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/text/language.h"

namespace somnara {

// One entry of the compiled table: the German text as the program holds it
// (Windows-1252), a context where one German text needs two English ones,
// and its English (Windows-1252 too).
struct Translation {
  std::string_view context;
  std::string_view german;
  std::string_view english;
};

// The compiled table, sorted by context, then German text.
std::span<const Translation> english_texts();

// The language of the run in progress (German outside a run).
Language current_language();

// Speaks `language` for as long as it lives.
class LanguageScope {
 public:
  explicit LanguageScope(Language language);
  ~LanguageScope();
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  Language previous_;
};

// The text in the run's language: `german` itself in a German run; in an
// English run its English, or, when the table has none, `german` again,
// noted among the missing texts. The result lives as long as `german` and
// the table do.
std::string_view localized(std::string_view german);
std::string_view localized(std::string_view context, std::string_view german);

// The English of a text, if the table has one (for any language of run).
const Translation* find_translation(std::string_view context, std::string_view german);

// The texts an English run looked up and did not find, each once, in the
// order they were first asked for ("context\x04german" where a context was
// given, as gettext writes them).
const std::vector<std::string>& missing_translations();
void forget_missing_translations();

}  // namespace somnara
