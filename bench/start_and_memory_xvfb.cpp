// The real program in a real window: how soon after its start the first
// question shows, with the run folder's samples and with an empty sample
// folder, in alternating starts; and its peak resident memory (VmHWM)
// through a run with voice output, from the first question through the
// induction, the waking and the closing pages to its end.
//
//   xvfb-run -a -s "-screen 0 640x480x24 -noreset" build/bench/start_and_memory_xvfb [RUN_DIR [STARTS]]
// RUN_DIR defaults to the build's run folder, so that another build's
// program can be measured the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/alert_texts.h"
#include "support/temp_dir.h"
#include "xvfb_program.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;
using namespace xtest;
using namespace testing;

std::string g_run_dir;
int g_starts = 5;

// A copy of the run folder; without its samples, an empty SAM folder.
void copy_run_folder(const fs::path& to, bool with_samples) {
  fs::copy(g_run_dir, to, fs::copy_options::recursive);
  if (!with_samples) {
    fs::remove_all(to / "SAM");
    fs::create_directory(to / "SAM");
  }
}

// The kernel's figure for a process, in kB (0 once it has gone).
long status_kb(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  return 0;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

class StartAndMemory : public RealProgramTest {
 protected:
  // Seconds from the start until a screenshot shows the first question,
  // and the memory the program holds then (VmRSS, kB).
  std::pair<double, long> first_box(const fs::path& dir) {
    const auto begin = Clock::now();
    ProgramProcess program(dir.string(), (dir / "somnara").string(), {});
    EXPECT_TRUE(program.started());
    EXPECT_TRUE(locate_window());
    const Expected box = alert_box(kVoiceQuestion);
    for (;;) {
      if (auto s = take_screenshot()) {
        shot = std::move(*s);
        if (shows(box)) break;
      }
      if (Clock::now() - begin > std::chrono::seconds(60)) {
        ADD_FAILURE() << "no first question";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return {seconds, status_kb(program.pid(), "VmRSS")};
  }
};

TEST_F(StartAndMemory, FirstQuestionWithAndWithoutSamples) {
  TempDir temp;
  const fs::path with = temp.path() / "with", without = temp.path() / "without";
  copy_run_folder(with, true);
  copy_run_folder(without, false);
  std::vector<double> t_with, t_without;
  std::vector<double> rss_with, rss_without;
  for (int i = 0; i < g_starts; ++i) {
    for (const bool samples : {true, false}) {
      const auto [seconds, rss] = first_box(samples ? with : without);
      (samples ? t_with : t_without).push_back(seconds);
      (samples ? rss_with : rss_without).push_back(static_cast<double>(rss) / 1024);
      std::printf("start %d %-16s first question after %.3f s, %.1f MiB resident\n", i + 1,
                  samples ? "with samples" : "without samples", seconds, static_cast<double>(rss) / 1024);
    }
  }
  std::printf("median: with samples %.3f s (%.1f MiB), without %.3f s (%.1f MiB), difference %.3f s\n", median(t_with),
              median(rss_with), median(t_without), median(rss_without), median(t_with) - median(t_without));
}

TEST_F(StartAndMemory, PeakMemoryThroughARunWithVoice) {
  TempDir temp;
  const fs::path dir = temp.path() / "run";
  copy_run_folder(dir, true);
  ProgramProcess program(dir.string(), (dir / "somnara").string(), {});
  ASSERT_TRUE(program.started());
  std::atomic<bool> done{false};
  std::atomic<long> peak{0};
  std::thread watch([&] {
    while (!done) {
      peak = std::max(peak.load(), status_kb(program.pid(), "VmHWM"));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  auto step = [&](const char* what, auto&& shows_it, const char* keys, int seconds = 60) {
    const bool seen = wait_until(shows_it, std::chrono::seconds(seconds));
    EXPECT_TRUE(seen) << what << ": " << save_shot(std::string("memory_") + what);
    if (seen && *keys != 0) press(keys);
    std::printf("%-16s peak so far %.1f MiB\n", what, static_cast<double>(peak.load()) / 1024);
    return seen;
  };
  auto box = [&](const ExpectedAlert& a) { return [this, e = alert_box(a)] { return shows(e); }; };
  EXPECT_TRUE(attach_window());
  bool ok = step("voice question", box(kVoiceQuestion), "Return");  // JA
  for (int n = 1; ok && n <= 3; ++n)
    ok = step(
        "welcome page", [this, e = welcome_page(n)] { return shows(e); }, "Return");
  ok = ok && step("manual question", box(kManualQuestion), "Return");
  ok = ok && step("level choice", box(kLevelChoice), "Tab Return");  // LEICHT
  ok = ok && step("last chance", box(kLastChance), "Return");        // START
  // The first voices of the induction, then a key.
  ok = ok && step(
                 "induction", [this] { return shows_pattern_text(); }, "", 30);
  if (ok) std::this_thread::sleep_for(std::chrono::seconds(15));
  if (ok) press("space");
  ok = ok && step("waking 1", box(kWakingHead), "Return");
  ok = ok && step("waking 2", box(kWakingBody), "Return");
  ok = ok && step("waking 3", box(kWakingAwake), "Return");
  ok = ok && step("waking question", box(kWakingQuestion), "Tab Return");  // ALLES OK
  // The closing pages each wait for a key; then the farewell and the end.
  for (int page = 0; ok && page < 11 && !program.wait_exit(std::chrono::milliseconds(2500)); ++page) press("Return");
  const std::optional<int> code = program.wait_exit(std::chrono::seconds(60));
  done = true;
  watch.join();
  EXPECT_EQ(code, std::optional<int>(0));
  std::printf("peak resident memory through the run (VmHWM): %.1f MiB\n", static_cast<double>(peak.load()) / 1024);
}

}  // namespace
}  // namespace somnara

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  somnara::g_run_dir = argc > 1 ? argv[1] : somnara::xtest::run_dir();
  if (argc > 2) somnara::g_starts = std::atoi(argv[2]);
  setenv("SDL_AUDIODRIVER", "disk", 0);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
  return RUN_ALL_TESTS();
}
