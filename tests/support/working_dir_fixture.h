// A headless machine whose working directory is a fresh temporary folder,
// for tests of the file services; and a way to see how a call ends the
// program.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "services/runtime.h"
#include "support/headless_fixture.h"

namespace somnara::testing {

class WorkingDirTest : public HeadlessTest {
 protected:
  WorkingDirTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "somnara-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    root = pattern;
    work = root / "work";
    std::filesystem::create_directory(work);
    services().working_dir = work;
  }
  ~WorkingDirTest() override {
    scope.reset();  // closes the open channels first
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Writes a file below the working directory (host name, '/' separated),
  // making its directories.
  void put(const std::string& name, const std::string& bytes) {
    const auto path = work / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string contents(const std::string& name) {
    std::ifstream in(work / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path root;  // holds `work` and room outside it
  std::filesystem::path work;
};

// The exit code with which a call ends the program, or kReturned when the
// call returns. The run-time error box on the way is answered with OK.
constexpr int kReturned = -1;
template <class F>
int exit_code_of(F&& call) {
  auto& headless = dynamic_cast<HeadlessPlatform&>(svc().platform);
  struct AnswerBoxes {
    HeadlessPlatform& p;
    explicit AnswerBoxes(HeadlessPlatform& platform) : p(platform) { p.box_answer = Event::key(28, 0x0D, 13); }
    ~AnswerBoxes() { p.box_answer.reset(); }
  } answer(headless);
  try {
    call();
  } catch (const ProgramExit& e) {
    return e.code;
  }
  return kReturned;
}

}  // namespace somnara::testing
