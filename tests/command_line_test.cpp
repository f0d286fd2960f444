// The command line: what each option sets, what the program prints and how
// it ends when started with it, and where it looks for its data.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "main/command_line.h"
#include "main/data_folder.h"
#include "services/text/translation.h"
#include "support/temp_dir.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;
using Action = CommandLine::Action;

// Checks the command line at two levels, and the folder search by itself. Rows of ParseCase go to
// parse_command_line inside the test process, where every field of the result can be compared.
// Rows of StartCase go through start(), which runs the built program in a shell and brings back
// its exit status and both output streams. The folder tests build a temporary tree and hand
// find_data_folder the given, program and current folders as arguments.
struct ParseCase {
  const char* name;
  std::vector<std::string> args;
  Action action;
  // Empty when neither --window nor --fullscreen was given, which is different from the false that
  // --window sets.
  std::optional<bool> fullscreen;
  std::optional<std::string> scale;
  // Counts the positive way round: true unless --no-flash was given.
  bool flash;
  std::optional<std::string> data;
  // The defaults let most rows stop after data; a row that sets language must spell out gentle
  // first, as the fields are filled by position.
  bool gentle = false;
  std::optional<Language> language = std::nullopt;
};

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

// A refused line is held only to its action and to having a problem text, so the other values in a
// Refuse row are fillers that nothing compares.
TEST_P(CommandLineParse, SetsWhatWasAskedFor) {
  const ParseCase& c = GetParam();
  const CommandLine line = parse_command_line(c.args);
  // Printing the problem shows why a line was refused when the row expected it to be accepted.
  EXPECT_EQ(line.action, c.action) << line.problem;
  if (c.action == Action::Refuse) {
    EXPECT_FALSE(line.problem.empty());
    return;
  }
  EXPECT_EQ(line.fullscreen, c.fullscreen);
  EXPECT_EQ(line.scale, c.scale);
  EXPECT_EQ(line.flash, c.flash);
  EXPECT_EQ(line.gentle, c.gentle);
  EXPECT_EQ(line.language, c.language);
  // The folder is turned into text only when there is one, so "no folder given" stays distinct
  // from an empty path.
  EXPECT_EQ(line.data ? std::optional<std::string>(line.data->string()) : std::nullopt, c.data);
}

// The name of each row becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores. A {} in an optional field means no value. The help_wins row
// also expects flash to be false: an option before --help still takes effect.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineParse,
    ::testing::Values(
        ParseCase{"nothing", {}, Action::Run, std::nullopt, std::nullopt, true, std::nullopt},
        ParseCase{"window", {"--window"}, Action::Run, false, std::nullopt, true, std::nullopt},
        ParseCase{"last_of_window_and_fullscreen_wins",
                  {"--window", "--fullscreen"},
                  Action::Run,
                  true,
                  std::nullopt,
                  true,
                  std::nullopt},
        ParseCase{"scale_integer", {"--scale=integer"}, Action::Run, std::nullopt, "integer", true, std::nullopt},
        ParseCase{
            "scale_sharp_as_two_words", {"--scale", "sharp"}, Action::Run, std::nullopt, "sharp", true, std::nullopt},
        ParseCase{"no_flash", {"--no-flash"}, Action::Run, std::nullopt, std::nullopt, false, std::nullopt},
        ParseCase{"gentle", {"--gentle"}, Action::Run, std::nullopt, std::nullopt, true, std::nullopt, true},
        ParseCase{"data_two_words", {"--data", "/srv/s"}, Action::Run, std::nullopt, std::nullopt, true, "/srv/s"},
        ParseCase{"data_with_equals", {"--data=d e"}, Action::Run, std::nullopt, std::nullopt, true, "d e"},
        ParseCase{"language_en", {"--language", "en"}, Action::Run, {}, {}, true, {}, false, Language::English},
        ParseCase{"language_de_with_equals", {"--language=de"}, Action::Run, {}, {}, true, {}, false, Language::German},
        ParseCase{"last_language_wins",
                  {"--language=de", "--language=en"},
                  Action::Run,
                  {},
                  {},
                  true,
                  {},
                  false,
                  Language::English},
        ParseCase{"language_unknown", {"--language=fr"}, Action::Refuse, {}, {}, true, {}},
        ParseCase{"language_as_a_locale", {"--language=en_GB"}, Action::Refuse, {}, {}, true, {}},
        ParseCase{"language_without_value", {"--language"}, Action::Refuse, {}, {}, true, {}},
        ParseCase{"help_wins", {"--no-flash", "--help"}, Action::Help, {}, {}, false, {}},
        ParseCase{"short_version", {"-V"}, Action::Version, {}, {}, true, {}},
        ParseCase{"unknown_long", {"--fast"}, Action::Refuse, {}, {}, true, {}},
        ParseCase{"unknown_short", {"-q"}, Action::Refuse, {}, {}, true, {}},
        ParseCase{"scale_unknown_mode", {"--scale=big"}, Action::Refuse, {}, {}, true, {}},
        ParseCase{"data_without_folder", {"--data"}, Action::Refuse, {}, {}, true, {}},
        ParseCase{"flash_takes_no_value", {"--no-flash=1"}, Action::Refuse, {}, {}, true, {}},
        ParseCase{"gentle_takes_no_value", {"--gentle=yes"}, Action::Refuse, {}, {}, true, {}},
        ParseCase{"stray_argument", {"SOMNARA.TXT"}, Action::Refuse, {}, {}, true, {}},
        ParseCase{"abbreviation_of_one_option", {"--vers"}, Action::Version, {}, {}, true, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// --help in an English run is looked up like every other text; until
// po/en.po has the help as it now reads, this says it lacks it.
TEST(CommandLineHelp, HasItsEnglishTwin) {
  const LanguageScope english(Language::English);
  // Drops misses recorded by earlier lookups, so that the check below sees only those of
  // usage_text.
  forget_missing_translations();
  const std::string help = usage_text("somnara");
  EXPECT_TRUE(missing_translations().empty()) << "no English for the help:\n" << help;
  // An empty help text would pass the check above, so one known option must be in it.
  EXPECT_NE(help.find("--language"), std::string::npos);
  forget_missing_translations();
}

// The program itself, started with a command line that never opens a
// window: its exit status and what it prints where.
struct Started {
  // Stays outside 0 to 255, so it can't be mistaken for a real exit status.
  int status = -1;
  std::string out, err;
};

// The arguments are pasted into the shell command unquoted, so the shell splits them: "--data
// /nonexistent/somnara" arrives as two words. An argument that holds a blank or a shell character
// needs its own quotes.
Started start(const std::string& args) {
  // Holds both output files, so it must live until they have been read.
  testing::TempDir dir;
  const fs::path out = dir.path() / "out", err = dir.path() / "err";
  // No display: a line that would start the show fails loudly instead.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen-none '" +
                              std::string(SOMNARA_BINARY_DIR) + "/run/somnara' " + args + " >'" + out.string() +
                              "' 2>'" + err.string() + "'";
  Started s;
  // Waits for the program to end, so both files are complete afterwards. The result is a wait
  // status, not the exit status, and has to be unpacked first.
  const int raw = std::system(command.c_str());
  s.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  // A file that can't be opened reads as empty text.
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  s.out = read(out);
  s.err = read(err);
  return s;
}

struct StartCase {
  const char* name;
  const char* args;
  int status;
  const char* out_has;  // "" when nothing may be printed there
  const char* err_has;
};

class CommandLineStart : public ::testing::TestWithParam<StartCase> {};

// An empty expectation is strict: that stream must have printed nothing at all. Any other text
// need only occur somewhere in the output.
TEST_P(CommandLineStart, EndsAndPrintsAsExpected) {
  const StartCase& c = GetParam();
  const Started s = start(c.args);
  EXPECT_EQ(s.status, c.status) << s.err;
  if (*c.out_has == '\0')
    EXPECT_EQ(s.out, "");
  else
    EXPECT_NE(s.out.find(c.out_has), std::string::npos) << s.out;
  if (*c.err_has == '\0')
    EXPECT_EQ(s.err, "");
  else
    EXPECT_NE(s.err.find(c.err_has), std::string::npos) << s.err;
}

// Help and version end with 0, a refused line or a missing data folder with 2, and a start that
// fails for want of a display with 1. The no_display row depends on the environment that start()
// sets up.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineStart,
    ::testing::Values(StartCase{"help", "--help", 0, "--no-flash", ""},
                      StartCase{"help_offers_the_gentle_mode", "--help", 0, "--gentle", ""},
                      StartCase{"version", "--version", 0, "somnara 1.", ""},
                      StartCase{"unknown_option", "--colour", 2, "", "unknown option '--colour'"},
                      StartCase{"help_offers_the_languages", "--help", 0, "--language", ""},
                      StartCase{"bad_language", "--language=fr", 2, "", "--language takes de or en, not 'fr'"},
                      StartCase{"bad_scale", "--scale=3", 2, "", "--scale takes integer or sharp"},
                      StartCase{"missing_data_folder", "--data /nonexistent/somnara", 2, "", "no data folder"},
                      StartCase{"no_display", "--window", 1, "", "somnara: "}),
    [](const auto& p) { return std::string(p.param.name); });

// Where the data is looked for, in a made-up tree of folders.
class DataFolderTest : public ::testing::Test {
 protected:
  fs::path make(const std::string& relative) {
    const fs::path p = dir.path() / relative;
    fs::create_directories(p);
    return p;
  }
  testing::TempDir dir;
};

// The tree grows from step to step, and each search uses a different program folder, so what an
// earlier step made does not answer a later one.
TEST_F(DataFolderTest, GivenFolderFirstThenBesideTheProgramThenInstalledThenCurrent) {
  const fs::path cwd = make("home");
  const fs::path given = make("given");

  const fs::path run = make("build/run");
  dir.write("build/run/SOMNARA.TXT", "x");
  // The given folder wins although it is empty and the program's folder holds a manual.
  EXPECT_EQ(find_data_folder(given, run, cwd), given);
  EXPECT_EQ(find_data_folder(std::nullopt, run, cwd), run);

  const fs::path bin = make("usr/bin");
  // The program's own folder holds no data here; the BILD folder under the neighbouring
  // share/somnara is what marks the installed place.
  make("usr/share/somnara/BILD");
  // Paths compare by their spelling, so a result written as usr/bin/../share/somnara would fail.
  EXPECT_EQ(find_data_folder(std::nullopt, bin, cwd), dir.path() / "usr/share/somnara");

  const fs::path lonely = make("opt/bin");
  EXPECT_EQ(find_data_folder(std::nullopt, lonely, cwd), cwd);
  // An empty program folder must also fall through to the current one.
  EXPECT_EQ(find_data_folder(std::nullopt, fs::path(), cwd), cwd);
}

TEST_F(DataFolderTest, AGivenRelativeFolderIsTakenFromTheCurrentOne) {
  EXPECT_TRUE(find_data_folder(fs::path("data"), fs::path(), dir.path()).is_absolute());
}

}  // namespace
}  // namespace somnara
