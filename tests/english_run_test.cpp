// Whole English runs on the headless platform: every text the run draws and
// every box it shows is English wherever the English table has the text,
// every text the program looks up is in that table, the voices are the
// English ones, and the boxes' access letters follow the English labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "main/program.h"
#include "services/text/translation.h"
#include "support/keys.h"
#include "support/run_files.h"
#include "support/temp_dir.h"
#include "support/whole_run_scripts.h"

namespace somnara {
namespace {

namespace keys = testing::keys;
using testing::script_run_with_manual;
using testing::script_run_without_files;
namespace fs = std::filesystem;

const fs::path& built_run_folder() {
  static const fs::path dir = fs::path(SOMNARA_BINARY_DIR) / "run";
  return dir;
}

// What an English run showed and what it looked up in vain.
struct EnglishRun {
  HeadlessPlatform platform;
  std::vector<std::string> missing;
  int code = -1;
};

RunOptions english() {
  RunOptions options;
  options.language = Language::English;
  return options;
}

void run(EnglishRun& r, const fs::path& data) {
  forget_missing_translations();
  r.code = run_program(r.platform, data, r.platform, english());
  r.missing = missing_translations();
  forget_missing_translations();
}

// Each German text with an English one that differs, as the table has it.
std::vector<const Translation*> translated_texts() {
  std::vector<const Translation*> out;
  for (const Translation& t : english_texts())
    if (t.german != t.english) out.push_back(&t);
  return out;
}

std::vector<std::string> split(const std::string& s, char at) {
  std::vector<std::string> parts;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, at);) parts.push_back(part);
  return parts;
}

std::string without(std::string s, const std::string& chars) {
  std::erase_if(s, [&](char c) { return chars.find(c) != std::string::npos; });
  return s;
}

// Whether `shown` shows a German text that has an English one: the whole
// German text, one of its lines, or (for a German text long enough not to
// match by chance) the German within it.
bool shows_german(const std::string& shown, const Translation& t) {
  const std::string german(t.german);
  if (shown == german) return true;
  for (const std::string& line : split(german, '|'))
    if (line.size() >= 8 && shown.find(line) != std::string::npos) return true;
  return german.size() >= 8 && shown.find(german) != std::string::npos;
}

// The German button labels whose English differs ("JA" of "JA|NEIN"),
// without their access marks.
std::vector<std::string> translated_labels() {
  std::vector<std::string> labels;
  for (const Translation* t : translated_texts()) {
    const auto german = split(std::string(t->german), '|'), english = split(std::string(t->english), '|');
    if (german.size() != english.size()) continue;
    for (std::size_t i = 0; i < german.size(); ++i)
      if (german[i] != english[i]) labels.push_back(without(german[i], "_"));
  }
  return labels;
}

// Every German text with an English one that the run still showed.
std::vector<std::string> german_shown(const HeadlessPlatform& p) {
  const auto translated = translated_texts();
  const auto labels = translated_labels();
  std::vector<std::string> found;
  auto check = [&](const std::string& shown, const char* where) {
    for (const Translation* t : translated)
      if (shows_german(shown, *t)) found.push_back(std::string(where) + ": " + shown);
  };
  for (const std::string& text : p.texts()) check(without(text, "\r\n"), "drawn");
  for (const AlertRecord& a : p.alerts()) {
    check(a.text, "box text");
    check(a.caption, "box caption");
    check(a.buttons, "buttons");
    for (const std::string& label : split(a.buttons, '|'))
      if (std::find(labels.begin(), labels.end(), without(label, "_")) != labels.end())
        found.push_back("button: " + label);
  }
  return found;
}

std::string listed(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += "\n  \"" + t + "\"";
  return out;
}

struct RunCase {
  const char* name;
  int level;        // with the built data files and the manual opened
  bool with_files;  // else script_run_without_files
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class EnglishRunTest : public ::testing::TestWithParam<RunCase> {
 protected:
  void SetUp() override {
    const RunCase& c = GetParam();
    if (c.with_files) {
      ASSERT_TRUE(fs::exists(built_run_folder() / "EN" / "SOMNARA.TXT")) << "build the default target first";
      script_run_with_manual(r.platform, c.level);
      run(r, built_run_folder());
    } else {
      testing::write_pictures(dir, false);
      script_run_without_files(r.platform);
      run(r, dir.path());
    }
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(r.platform.script_errors().empty()) << listed(r.platform.script_errors());
  }
  testing::TempDir dir;
  EnglishRun r;
};

// Every text drawn and every box in English wherever the table has it; the
// voices are the English twins (only the music has no language).
TEST_P(EnglishRunTest, ShowsAndSpeaksEnglish) {
  const auto german = german_shown(r.platform);
  EXPECT_TRUE(german.empty()) << "German shown in an English run:" << listed(german);
  int voices = 0;
  for (const auto& s : r.platform.samples()) {
    const std::string name = testing::dos_name(s);
    if (name == "SAM\\SOUND2.WAV" || name == "SAM\\SOUND5.WAV") continue;
    ++voices;
    EXPECT_EQ(fs::path(s.path).parent_path().parent_path().filename(), "EN") << s.path;
  }
  if (GetParam().with_files) {
    EXPECT_GT(voices, 36);
  }
}

// Until po/en.po holds every text, this lists what it lacks.
TEST_P(EnglishRunTest, FindsEveryTextInTheEnglishTable) {
  EXPECT_TRUE(r.missing.empty()) << "German texts without English (" << r.missing.size() << "):" << listed(r.missing);
}

INSTANTIATE_TEST_SUITE_P(Runs, EnglishRunTest,
                         ::testing::Values(RunCase{"level1", 1, true}, RunCase{"level2", 2, true},
                                           RunCase{"level3", 3, true}, RunCase{"without_files", 2, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A data folder without the English twins: the English run reads the German
// manual and plays the German voices rather than none.
TEST(EnglishRunFallback, WithoutTheTwinsReadsTheGermanFiles) {
  testing::TempDir dir;
  testing::write_pictures(dir, true);
  testing::write_samples(dir);
  std::vector<std::string> manual;
  for (int i = 1; i <= 25; ++i) manual.push_back("Zeile " + std::to_string(i));
  manual.push_back("***");
  testing::write_manual(dir, manual);
  EnglishRun r;
  script_run_with_manual(r.platform, 1);
  run(r, dir.path());
  ASSERT_EQ(r.code, 0);
  EXPECT_NE(std::find(r.platform.texts().begin(), r.platform.texts().end(), "   Zeile 1\r\n"),
            r.platform.texts().end());
  ASSERT_GT(r.platform.samples().size(), 36u);
  for (const auto& sample : r.platform.samples())
    EXPECT_EQ(fs::path(sample.path).parent_path().parent_path(), fs::path(dir.path())) << sample.path;
}

// A German run beside the English twins never reads them, and looks up nothing.
TEST(GermanRunBesideTheTwins, NeverReadsThemNorNotesAMissingText) {
  HeadlessPlatform p;
  script_run_with_manual(p, 2);
  forget_missing_translations();
  ASSERT_EQ(run_program(p, built_run_folder(), p), 0);
  EXPECT_TRUE(missing_translations().empty());
  ASSERT_GT(p.samples().size(), 36u);
  for (const auto& sample : p.samples())
    EXPECT_EQ(fs::path(sample.path).parent_path().parent_path(), built_run_folder()) << sample.path;
  for (const std::string& path : p.preloaded()) EXPECT_EQ(path.find("/EN/"), std::string::npos) << path;
}

// The break question's buttons take the English access letters: Y is Yes,
// which ends the program through the run-time error box.
TEST(EnglishRunStop, TheStopQuestionAnswersToTheEnglishAccessLetter) {
  testing::TempDir dir;
  testing::write_pictures(dir, true);
  EnglishRun r;
  HeadlessPlatform& p = r.platform;
  p.answer(ReadPoint::Alert, {keys::kEscape});  // no voice output
  p.press_break_at(p.now() + 5000000);
  p.set_stop_answer(HeadlessPlatform::StopAnswer{keys::typed('y'), 1000});
  p.answer(ReadPoint::Alert, {keys::kEnter});  // the error box
  run(r, dir.path());
  EXPECT_EQ(r.code, 128);
  ASSERT_EQ(p.alerts().size(), 3u);
  const Translation* english_stop = find_translation("", "Stop ?");
  EXPECT_EQ(p.alerts()[1].text, english_stop != nullptr ? english_stop->english : "Stop ?");
  const auto german = german_shown(p);
  EXPECT_TRUE(german.empty()) << "German shown in an English run:" << listed(german);
}

}  // namespace
}  // namespace somnara
