// The real program started many times in a row, full screen, each from a
// fresh copy of the run folder, on X servers of whole (twice) and
// fractional (1.6 times) scale, each without and with a window manager:
// how many starts show the first question, how many leave the display
// black, and how soon the question shows. Runs its own X servers.
//
//   build/bench/first_question_xvfb [STARTS [RUN_DIR [WINDOW_MANAGER]]]
// STARTS defaults to 200 per configuration, RUN_DIR to the build's run
// folder (so that another build's program can be measured the same way),
// WINDOW_MANAGER to openbox. Screenshots of the first starts and of every
// failed one are kept in the build folder as xvfb_first_question_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "first_question_starts.h"

namespace somnara {
namespace {

using namespace xtest;

int g_starts = 200;
std::string g_run_dir;
std::string g_manager = "openbox";

struct Configuration {
  int width, height;
  bool manager;
};

class FirstQuestionBench : public FirstQuestionStarts, public ::testing::WithParamInterface<Configuration> {};

TEST_P(FirstQuestionBench, Starts) {
  const Configuration c = GetParam();
  XServer server(c.width, c.height);
  ASSERT_TRUE(server.running());
  std::optional<WindowManager> manager;
  if (c.manager) {
    manager.emplace(g_manager);
    ASSERT_TRUE(manager->running()) << g_manager;
  }
  const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + (c.manager ? "_wm" : "_nowm");
  int shown = 0, black = 0, other = 0;
  std::vector<double> seconds;
  for (int i = 1; i <= g_starts; ++i) {
    const StartOutcome o = start_once(g_run_dir, std::chrono::seconds(10));
    if (o.shown) {
      ++shown;
      seconds.push_back(o.seconds);
    } else {
      ++(o.black ? black : other);
      std::printf("  start %d: no question after %.1f s, display %s: %s\n", i, o.seconds,
                  o.black ? "black" : "not black",
                  keep_display("first_question_" + name + "_" + std::to_string(i)).c_str());
    }
    if (i <= 2) keep_display("first_question_" + name + "_" + std::to_string(i));
  }
  std::sort(seconds.begin(), seconds.end());
  const double median = seconds.empty() ? 0 : seconds[seconds.size() / 2];
  const double slowest = seconds.empty() ? 0 : seconds.back();
  std::printf("%-16s %s: %d starts, question shown %d, black %d, otherwise not shown %d; shown after %.2f s median, "
              "%.2f s slowest\n",
              name.c_str(), c.manager ? g_manager.c_str() : "no window manager", g_starts, shown, black, other, median,
              slowest);
  std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstQuestionBench,
                         ::testing::Values(Configuration{1280, 960, false}, Configuration{1366, 768, false},
                                           Configuration{1280, 960, true}, Configuration{1366, 768, true}));

}  // namespace
}  // namespace somnara

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) somnara::g_starts = std::atoi(argv[1]);
  somnara::g_run_dir = argc > 2 ? argv[2] : somnara::xtest::run_dir();
  if (argc > 3) somnara::g_manager = argv[3];
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SOMNARA_WINDOWED");
  return RUN_ALL_TESTS();
}
