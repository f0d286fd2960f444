// make_ssml <calm|sleep|show> <in.txt> <out.ssml>: marks up one spoken text
// for the synthesiser. Left to itself it reads a suggestion like a list:
// short pauses, a flat close. The markup gives each comma a pause of its
// own, lets each sentence settle before the next, lowers the last two words
// of every sentence so it ends falling, and slows the sleep suggestions down.
// The words themselves stay exactly as written: the program shows them.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Style {
  const char* name;
  int rate_percent;  // of the speed given to the synthesiser
  int comma_ms;
  int sentence_ms;
  int end_pitch_percent;  // pitch change of each sentence's last words
};

constexpr Style kStyles[] = {
    {"calm", 100, 260, 460, -30},
    {"sleep", 90, 300, 520, -30},
    {"show", 100, 120, 260, -15},
};

std::string escaped(std::string_view word) {
  std::string out;
  for (char c : word) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

bool ends_sentence(const std::string& word) {
  const char last = word.back();
  return last == '.' || last == '!' || last == '?';
}

// The text's words split into sentences; a text without a closing stop ends
// its last sentence anyway.
std::vector<std::vector<std::string>> sentences_of(const std::string& text) {
  std::vector<std::vector<std::string>> out(1);
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    out.back().push_back(word);
    if (ends_sentence(word)) out.emplace_back();
  }
  if (out.back().empty()) out.pop_back();
  return out;
}

std::string markup(const std::string& text, const Style& style) {
  std::string out = "<speak><prosody rate=\"" + std::to_string(style.rate_percent) + "%\">";
  const auto sentences = sentences_of(text);
  for (std::size_t s = 0; s < sentences.size(); ++s) {
    const auto& words = sentences[s];
    const std::size_t falling_from = words.size() > 2 ? words.size() - 2 : 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
      if (w == falling_from) out += "<prosody pitch=\"" + std::to_string(style.end_pitch_percent) + "%\">";
      out += escaped(words[w]);
      if (w + 1 == words.size()) out += "</prosody>";
      out += ' ';
      if (words[w].back() == ',' && w + 1 < words.size())
        out += "<break time=\"" + std::to_string(style.comma_ms) + "ms\"/> ";
    }
    if (s + 1 < sentences.size()) out += "<break time=\"" + std::to_string(style.sentence_ms) + "ms\"/> ";
  }
  return out + "</prosody></speak>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_ssml <calm|sleep|show> <in.txt> <out.ssml>\n");
    return 2;
  }
  const Style* style = nullptr;
  for (const Style& s : kStyles)
    if (std::string_view(argv[1]) == s.name) style = &s;
  std::ifstream in(argv[2], std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (style == nullptr || !in.is_open()) {
    std::fprintf(stderr, "make_ssml: unknown style %s or unreadable %s\n", argv[1], argv[2]);
    return 2;
  }
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << markup(text, *style);
  return out.good() ? 0 : 1;
}
