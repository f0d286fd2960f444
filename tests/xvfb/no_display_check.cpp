// The real program started beside a running X server but without a display
// to reach it by: it says so in one line on standard error and ends with
// status 1 rather than showing its questions where nobody sees them. A
// driver asked for by name in SDL_VIDEODRIVER is taken as asked, the
// off-screen one included.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"
#include "xvfb_program.h"

namespace somnara {
namespace {

using namespace xtest;

struct NoDisplayCase {
  const char* name;
  ProgramProcess::EnvChanges env;
  std::optional<int> status;  // nullopt: still running after a while
  const char* err;            // all of standard error, or where `whole` is false a part of it
  bool whole;
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST_P(NoDisplay, EndsWithOneClearLineOrRunsAsAsked) {
  const NoDisplayCase& c = GetParam();
  testing::TempDir dir;
  const std::string err = (dir.path() / "err").string();
  // A runtime folder as a login session has one; without it the Wayland
  // library adds a complaint of its own.
  const std::filesystem::path runtime = dir.path() / "runtime";
  std::filesystem::create_directory(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  ProgramProcess::EnvChanges env = c.env;
  env.emplace_back("XDG_RUNTIME_DIR", runtime.string());
  ProgramProcess program(run_dir(), "sh", {"-c", "exec ./somnara --window 2>\"$0\"", err}, env);
  ASSERT_TRUE(program.started());

  if (!c.status) {
    EXPECT_FALSE(program.wait_exit(std::chrono::seconds(3)).has_value()) << read_file(err);
    return;
  }
  const std::optional<int> code = program.wait_exit(std::chrono::seconds(10));
  ASSERT_TRUE(code.has_value()) << "the program did not end; it wrote: " << read_file(err);
  EXPECT_EQ(*code, *c.status);
  const std::string text = read_file(err);
  if (c.whole)
    EXPECT_EQ(text, c.err);
  else
    EXPECT_NE(text.find(c.err), std::string::npos) << text;
}

const char* const kNoDisplayLine =
    "somnara: no display to open the window on (none found through DISPLAY or WAYLAND_DISPLAY)\n";
const ProgramProcess::EnvChanges kNoDisplay{
    {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};

INSTANTIATE_TEST_SUITE_P(
    Starts, NoDisplay,
    ::testing::Values(
        NoDisplayCase{"no_display_variables", kNoDisplay, 1, kNoDisplayLine, true},
        NoDisplayCase{"display_without_server",
                      {{"DISPLAY", ":4711"}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}},
                      1,
                      kNoDisplayLine,
                      true},
        NoDisplayCase{"x11_asked_for_without_display",
                      {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"}},
                      1,
                      "somnara: cannot start SDL: ",
                      false},
        NoDisplayCase{"offscreen_asked_for",
                      {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "offscreen"}},
                      std::nullopt,
                      "",
                      false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace somnara
