// The SDL platform on SDL's dummy video driver, asked by the system to end:
// SIGTERM, SIGINT or SIGHUP ends any wait (a sample played to its end too) at once with SignalExit carrying
// 128 + the signal's number; a signal the program was started to ignore
// stays ignored; once the platform is gone the signals are handled as
// before it came.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/sdl_platform.h"
#include "support/media_files.h"

namespace somnara {
namespace {

constexpr std::array<int, 3> kEndingSignals{SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t g_own_handler_saw = 0;
extern "C" void own_handler(int signal) { g_own_handler_saw = signal; }

std::filesystem::path long_sample_path() {
  return std::filesystem::temp_directory_path() / ("somnara_signal_" + std::to_string(getpid()) + ".wav");
}
// Ten seconds of quiet sound, for a wait that lasts until it has played.
std::string long_sample() {
  const std::filesystem::path path = long_sample_path();
  if (!std::filesystem::exists(path))
    testing::write_file(path, testing::wav_bytes(std::vector<std::int16_t>(80000, 100), 1, 8000));
  return path.string();
}

class SdlSignalTest : public ::testing::Test {
 protected:
  // The signals' default actions, as a desktop starts the program, whatever
  // started the tests; put back afterwards.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) saved_[i] = std::signal(kEndingSignals[i], SIG_DFL);
  }
  void TearDown() override {
    platform.reset();
    std::filesystem::remove(long_sample_path());
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) std::signal(kEndingSignals[i], saved_[i]);
  }
  void open() {
    SdlOptions o;
    o.fullscreen = false;
    platform = make_sdl_platform(o);
  }

  std::unique_ptr<Platform> platform;

 private:
  std::array<void (*)(int), kEndingSignals.size()> saved_{};
};

struct WaitCase {
  const char* name;
  int signal;
  int status;
  void (*wait)(Platform&, Micros until);
};

const WaitCase kWaitCases[] = {
    {"SIGTERM in a sleep", SIGTERM, 143, [](Platform& p, Micros t) { p.clock().sleep_until(t); }},
    {"SIGINT in an event wait", SIGINT, 130, [](Platform& p, Micros t) { p.clock().wait_event_until(t); }},
    {"SIGHUP in a pause that watches the break key", SIGHUP, 129,
     [](Platform& p, Micros t) { p.input().sleep_until_break(t); }},
    {"SIGTERM while a sample plays to its end", SIGTERM, 143,
     [](Platform& p, Micros t) { p.clock().sleep_until(p.audio().start_sample(long_sample(), false).value_or(t)); }},
};

TEST_F(SdlSignalTest, AnEndingSignalEndsEveryWaitAtOnceWithItsExitCode) {
  for (const WaitCase& c : kWaitCases) {
    SCOPED_TRACE(c.name);
    open();
    std::thread system([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      kill(getpid(), c.signal);
    });
    const Micros start = platform->clock().now();
    int code = 0;
    try {
      c.wait(*platform, start + 10000000);
    } catch (const SignalExit& e) {
      code = e.code;
    }
    const Micros took = platform->clock().now() - start;
    system.join();
    EXPECT_EQ(code, c.status);
    EXPECT_LT(took, 500000);
    platform.reset();
  }
}

TEST_F(SdlSignalTest, ASignalIgnoredFromTheStartStaysIgnored) {
  std::signal(SIGHUP, SIG_IGN);  // as under nohup
  open();
  raise(SIGHUP);
  EXPECT_NO_THROW(platform->clock().sleep_until(platform->clock().now() + 50000));
}

TEST_F(SdlSignalTest, WithThePlatformGoneTheFormerHandlersAreBack) {
  std::signal(SIGTERM, own_handler);
  open();
  platform.reset();
  g_own_handler_saw = 0;
  raise(SIGTERM);
  EXPECT_EQ(g_own_handler_saw, SIGTERM);
}

}  // namespace
}  // namespace somnara
