/*
 * Finds the English wording for a German text and falls back to the German, noting the miss, when
 * there is none. The language in force and the list of misses are globals that all callers share.
 */
#include "services/text/translation.h"

#include <algorithm>
#include <tuple>

namespace somnara {
namespace {

Language language = Language::German;
std::vector<std::string> missing;

void note_missing(std::string_view context, std::string_view german) {
  std::string key = context.empty() ? std::string(german) : std::string(context) + '\x04' + std::string(german);
  // Each missing text is listed once, however often it is asked for.
  if (std::find(missing.begin(), missing.end(), key) == missing.end()) missing.push_back(std::move(key));
}

}  // namespace

Language current_language() { return language; }

// Scopes must end in the reverse order of their start, as each puts back the language it found.
LanguageScope::LanguageScope(Language chosen) : previous_(language) { language = chosen; }
LanguageScope::~LanguageScope() { language = previous_; }

const Translation* find_translation(std::string_view context, std::string_view german) {
  const auto table = english_texts();
  const auto key = std::tie(context, german);
  // The binary search needs english_texts() sorted by context, then by German text.
  const auto at = std::lower_bound(table.begin(), table.end(), key, [](const Translation& t, const auto& k) {
    return std::tie(t.context, t.german) < k;
  });
  // lower_bound gives the first entry not below the key, which may be a different text.
  if (at == table.end() || at->context != context || at->german != german) return nullptr;
  return &*at;
}

std::string_view localized(std::string_view context, std::string_view german) {
  if (language == Language::German) return german;
  if (const Translation* t = find_translation(context, german)) return t->english;
  note_missing(context, german);
  return german;
}

std::string_view localized(std::string_view german) { return localized({}, german); }

const std::vector<std::string>& missing_translations() { return missing; }
void forget_missing_translations() { missing.clear(); }

}  // namespace somnara
