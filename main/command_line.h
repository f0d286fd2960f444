// The program's command line: what a person can ask for when starting it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/text/language.h"

namespace somnara {

struct CommandLine {
  enum class Action { Run, Help, Version, Refuse };
  Action action = Action::Run;
  // For Refuse: what was wrong, one line for standard error.
  std::string problem;

  std::optional<std::filesystem::path> data;  // --data DIR
  std::optional<bool> fullscreen;             // --window / --fullscreen
  std::optional<std::string> scale;           // --scale=integer|sharp
  bool flash = true;                          // --no-flash turns it off
  bool gentle = false;                        // --gentle: no flash, a dim tunnel
  std::optional<Language> language;           // --language de|en, else the locale decides
};

// Reads the arguments after the program's name. The last of --window and
// --fullscreen wins; --help and --version win over everything else.
CommandLine parse_command_line(const std::vector<std::string>& args);

// The text --help prints; `program` is how the program was called.
std::string usage_text(const std::string& program);
std::string version_text();

// Exit status for a command line the program refuses, as other programs
// use it for wrong usage.
inline constexpr int kUsageExit = 2;

}  // namespace somnara
