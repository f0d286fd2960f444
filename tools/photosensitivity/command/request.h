// What the analyser command was asked to judge, from its command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace somnara::photosensitivity {

struct Request {
  enum class Action { kJudge, kHelp, kRefuse };
  Action action = Action::kJudge;
  std::string problem;  // for kRefuse: one line saying what was wrong

  // A video, or else a whole headless run of the program.
  std::optional<std::filesystem::path> video;
  int level = 0;  // 1 LEICHT, 2 MITTEL, 3 STARK
  bool flash = true;
  bool gentle = false;
  int width = 640;  // the screen's width; its height is three quarters of it
  std::optional<std::filesystem::path> data;

  std::optional<std::filesystem::path> table;  // per-second table (tab-separated)
  std::optional<std::filesystem::path> plot;   // the same, drawn (PNG)
};

Request parse_request(const std::vector<std::string>& args);
std::string usage_text();

// Exit status: every rule passes, a rule fails, the request could not be judged.
inline constexpr int kPassExit = 0;
inline constexpr int kFailExit = 1;
inline constexpr int kErrorExit = 2;

}  // namespace somnara::photosensitivity
