// A headless machine whose working directory is a fresh temporary folder,
// for tests of the file services; and a way to see how a call ends the
// program.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "services/runtime.h"
#include "support/headless_fixture.h"
#include "support/keys.h"
#include "support/media_files.h"
#include "support/temp_dir.h"

namespace somnara::testing {

class WorkingDirTest : public HeadlessTest {
 protected:
  WorkingDirTest() {
    std::filesystem::create_directory(work);
    services().working_dir = work;
  }
  ~WorkingDirTest() override {
    scope.reset();  // closes the open channels before the folder goes
  }

  // Writes a file below the working directory (host name, '/' separated),
  // making its directories.
  void put(const std::string& name, const std::string& bytes) { write_file(work / name, bytes); }
  std::string contents(const std::string& name) {
    std::ifstream in(work / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempDir dir;
  std::filesystem::path root = dir.path();  // holds `work` and room outside it
  std::filesystem::path work = root / "work";
};

// The exit code with which a call ends the program, or kReturned when the
// call returns. The run-time error box on the way is answered with OK.
constexpr int kReturned = -1;
template <class F>
int exit_code_of(F&& call) {
  auto& headless = dynamic_cast<HeadlessPlatform&>(svc().observer);
  struct AnswerBoxes {
    HeadlessPlatform& p;
    explicit AnswerBoxes(HeadlessPlatform& platform) : p(platform) { p.set_box_answer(keys::kEnter); }
    ~AnswerBoxes() { p.set_box_answer(std::nullopt); }
  } answer(headless);
  try {
    call();
  } catch (const ProgramExit& e) {
    return e.code;
  }
  return kReturned;
}

}  // namespace somnara::testing
