// The real program in a real window, with voice output on: how soon the
// "Stop ?" box shows after Ctrl+Pause and after a close of the window,
// wherever the program waits: the welcome sample it plays to its end, the
// manual viewer, the induction (a spoken suggestion, the pattern screens
// with their tones between voices, the countdown, the eyes-closed screens)
// and the spoken formulas of the waking. Each box is answered "Nein" and
// the run goes on, so one run gives many figures. The program's sound is
// written to a file by SDL's disk driver: how loud it is before the break,
// while the box is open and after "Nein".
//
//   xvfb-run -a -s "-screen 0 800x600x24 -noreset" build/bench/stop_delay_xvfb [RUNS]
//
// The delay runs from the moment xdotool has sent the key press (or the
// close request has reached the X server) until a grab of the box's area
// of the display shows the box pixel for pixel; the area is grabbed every
// few milliseconds (the summary gives the median interval). The state is
// found by the screen and by the sound heard at the moment: a voice, or
// only the tones between voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "recorded_sound.h"
#include "services/dialogs/message_box.h"
#include "services/runtime.h"
#include "services/screen/palette.h"
#include "support/alert_texts.h"
#include "support/keys.h"
#include "x_client.h"
#include "xvfb_program.h"

namespace somnara {
namespace {

using namespace xtest;
using namespace testing;  // the expected alerts
using bench::RecordedSound;
using std::chrono::milliseconds;
using std::chrono::seconds;

int g_runs = 3;

enum class Break { kCtrlPause, kClose };
const char* name(Break b) { return b == Break::kCtrlPause ? "Ctrl+Pause" : "close"; }

// How long the box stays open before "Nein", and the sound looked at
// around it (seconds).
constexpr auto kBoxOpen = milliseconds(800);
constexpr double kBeforeBreak = 0.5;
constexpr double kSettle = 0.15;  // after the box shows: time for a fade
constexpr double kAfterFrom = 0.2, kAfterTo = 1.7;
// Voice peaks (of 32767): a voice speaks above the first, the speakers
// are quiet below the second.
constexpr int kVoice = 1500, kQuiet = 300;
// A box's sound counts as silent below -50 dBFS.
constexpr int kSilent = 104;
// A box's area is grabbed this often while the benchmark waits for it.
constexpr auto kPollPause = milliseconds(4);

struct Figure {
  std::string state;
  Break kind;
  double seconds = -1;                     // -1: no box within the limit
  long sent = 0, shown = 0, answered = 0;  // recorded frames at those moments
  int before = -1, open = -1, after = -1;  // sound peaks around them
  bool went_on = false;                    // the box went away after "Nein"
};
std::vector<Figure> g_figures;
std::vector<double> g_poll_intervals, g_xdotool_seconds;

// The "Stop ?" box as the services draw it, from a headless run: drawn
// over two screens of different colours, the pixels both show are the box.
Expected stop_box() {
  Framebuffer seen[2];
  for (int i = 0; i < 2; ++i) {
    HeadlessPlatform platform(kWidth, kHeight);
    platform.set_keep_screens(true);
    platform.set_box_answer(keys::kEnter);
    ServicesScope scope(platform, platform);
    std::fill(scope.services().screen.pixels.begin(), scope.services().screen.pixels.end(),
              i == 0 ? rgb(255, 0, 255) : rgb(0, 255, 0));
    ask_stop();
    seen[i] = platform.reads().back().screen;
  }
  Rect area{kWidth, kHeight, 0, 0};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (seen[0].at(x, y) == seen[1].at(x, y))
        area = {std::min(area.x0, x), std::min(area.y0, y), std::max(area.x1, x + 1), std::max(area.y1, y + 1)};
  return {area, seen[0]};
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

class StopDelay : public RealProgramTest {
 protected:
  using Seconds = std::chrono::duration<double>;

  // The program from the run folder in a window, its sound written to a
  // file of its own.
  void start() {
    static int starts = 0;
    const std::string recording = std::string(SOMNARA_BINARY_DIR) + "/stop_delay_" + std::to_string(++starts) + ".raw";
    std::remove(recording.c_str());
    sound = std::make_unique<RecordedSound>(recording);
    first_figure = g_figures.size();
    program = std::make_unique<ProgramProcess>(run_dir(), "./somnara", std::vector<std::string>{},
                                               ProgramProcess::EnvChanges{{"SDL_VIDEODRIVER", "x11"},
                                                                          {"SDL_AUDIODRIVER", "disk"},
                                                                          {"SDL_DISKAUDIOFILE", recording},
                                                                          {"SOMNARA_WINDOWED", "1"}});
    ASSERT_TRUE(program->started());
    ASSERT_TRUE(attach_window());
    ASSERT_TRUE(xc.connected());
  }

  // Ends the program and reads the sound around this start's boxes.
  void finish() {
    std::this_thread::sleep_for(Seconds(kAfterTo));
    program.reset();
    for (std::size_t i = first_figure; i < g_figures.size(); ++i) {
      Figure& f = g_figures[i];
      if (f.seconds < 0) continue;
      f.before = sound->peak(f.sent - RecordedSound::frames_in(kBeforeBreak), f.sent);
      f.open = sound->peak(f.shown + RecordedSound::frames_in(kSettle), f.answered);
      f.after = sound->peak(f.answered + RecordedSound::frames_in(kAfterFrom),
                            f.answered + RecordedSound::frames_in(kAfterTo));
    }
    std::remove(sound->path().c_str());
  }

  bool stop_box_shown() {
    const Rect& a = stop.area;
    const std::optional<Framebuffer> got =
        xc.grab(window.x + view.x + a.x0, window.y + view.y + a.y0, a.x1 - a.x0, a.y1 - a.y0);
    if (!got) return false;
    for (int y = a.y0; y < a.y1; ++y)
      for (int x = a.x0; x < a.x1; ++x)
        if (got->at(x - a.x0, y - a.y0) != stop.pixels.at(x, y)) return false;
    return true;
  }

  // Polls the box's area until it shows (or stops showing) the box.
  std::optional<Clock::time_point> wait_box(bool shown, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    auto last = Clock::now();
    while (Clock::now() < end) {
      if (stop_box_shown() == shown) return Clock::now();
      std::this_thread::sleep_for(kPollPause);
      const auto now = Clock::now();
      g_poll_intervals.push_back(Seconds(now - last).count());
      last = now;
    }
    return std::nullopt;
  }

  // The next kind of break for a state: the two take turns.
  static Break next_kind(const std::string& state) {
    const auto n = std::count_if(g_figures.begin(), g_figures.end(), [&](const Figure& f) { return f.state == state; });
    return n % 2 == 0 ? Break::kCtrlPause : Break::kClose;
  }

  // One break: the box's delay, "Nein" after a while, and the box gone.
  // Returns how long the program stood still in the box.
  Seconds measure(const std::string& state) {
    Figure f{state, next_kind(state)};
    const auto asked = Clock::now();
    const bool sent = f.kind == Break::kCtrlPause ? xdotool("key --delay 0 ctrl+Pause") : xc.ask_to_close(window.id);
    const auto t0 = Clock::now();
    f.sent = sound->frames();
    if (f.kind == Break::kCtrlPause) g_xdotool_seconds.push_back(Seconds(t0 - asked).count());
    EXPECT_TRUE(sent) << state;
    const std::optional<Clock::time_point> shown = wait_box(true, milliseconds(20000));
    if (!shown) {
      if (auto s = take_screenshot()) shot = std::move(*s);
      ADD_FAILURE() << state << ", " << name(f.kind) << ": no \"Stop ?\" within 20 s: " << save_shot("stop_missing");
      g_figures.push_back(f);
      return Seconds(0);
    }
    f.seconds = Seconds(*shown - t0).count();
    f.shown = sound->frames();
    std::this_thread::sleep_for(kBoxOpen);
    f.answered = sound->frames();
    press("Return");  // Nein, the default
    const std::optional<Clock::time_point> gone = wait_box(false, milliseconds(5000));
    f.went_on = gone.has_value() && !program->wait_exit(milliseconds(0));
    EXPECT_TRUE(f.went_on) << state << ": the box stayed or the program ended after \"Nein\"";
    std::printf("  %-36s %-10s %6.3f s\n", state.c_str(), name(f.kind), f.seconds);
    std::fflush(stdout);
    g_figures.push_back(f);
    return Seconds((gone ? *gone : Clock::now()) - *shown);
  }

  // Waits until a voice (or music) is heard, or until the speakers have
  // been quiet for `quiet_for`.
  bool wait_voice(std::chrono::milliseconds limit) {
    return wait_sound([&] { return sound->recent_voice_peak(0.05) >= kVoice; }, limit);
  }
  bool wait_quiet(double quiet_for, std::chrono::milliseconds limit) {
    return wait_sound([&] { return sound->recent_voice_peak(quiet_for) < kQuiet; }, limit);
  }
  // A voice that starts after a quiet moment.
  bool wait_onset(std::chrono::milliseconds limit) { return wait_quiet(0.3, limit) && wait_voice(limit); }
  template <class Test>
  bool wait_sound(Test&& test, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      if (test()) return true;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
  }

  // The pattern screens' lower line, which the countdown and the
  // eyes-closed screens leave empty.
  bool shows_lower_text() const {
    for (int y = 234; y < 249; ++y)
      for (int x = 214; x < 241; ++x)
        if (seen(x, y) == kStandardColours[14]) return true;
    return false;
  }
  bool shows_one_line_pattern() {
    if (auto s = take_screenshot()) shot = std::move(*s);
    return shows_pattern_text() && !shows_lower_text();
  }

  bench::XClient xc;
  Expected stop = stop_box();
  std::unique_ptr<RecordedSound> sound;
  std::unique_ptr<ProgramProcess> program;
  std::size_t first_figure = 0;
};

// The welcome sample, heard to its end before the title: a start each time.
TEST_F(StopDelay, WelcomeSample) {
  for (int i = 0; i < 2 * g_runs; ++i) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(wait_for(alert_box(kVoiceQuestion))) << save_shot("stop_voice_question");
    press("Return");  // JA
    ASSERT_TRUE(wait_voice(seconds(10))) << "no welcome sample heard";
    std::this_thread::sleep_for(milliseconds(300));
    measure("welcome sample (plays to its end)");
    finish();
  }
}

TEST_F(StopDelay, ManualInductionAndWaking) {
  for (int run = 0; run < g_runs; ++run) {
    std::printf("run %d\n", run + 1);
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(wait_for(alert_box(kVoiceQuestion))) << save_shot("stop_voice_question");
    press("Return");  // JA
    for (int n = 1; n <= 3; ++n) {
      ASSERT_TRUE(wait_for(welcome_page(n), seconds(60))) << save_shot("stop_welcome_page");
      press("Return");
    }
    ASSERT_TRUE(wait_for(alert_box(kManualQuestion))) << save_shot("stop_manual_question");
    press("Return");  // JA
    const Expected level_choice = alert_box(kLevelChoice);
    ASSERT_TRUE(wait_for(level_choice)) << save_shot("stop_level_choice");
    press("Return");  // HANDBUCH
    // The manual's first page waits for a key, the music playing on.
    ASSERT_TRUE(wait_until([&] { return !shows(level_choice); }, seconds(10)));
    std::this_thread::sleep_for(milliseconds(1500));
    for (int i = 0; i < 4; ++i) {
      measure("manual viewer (music on)");
      std::this_thread::sleep_for(milliseconds(300));
    }
    press("Escape");  // to the manual's end
    std::this_thread::sleep_for(milliseconds(500));
    press("Return");  // back to the level choice
    ASSERT_TRUE(wait_for(level_choice)) << save_shot("stop_level_choice_again");
    press("Tab Tab Return");  // MITTEL: a tone ends each pattern screen
    ASSERT_TRUE(wait_for(alert_box(kLastChance))) << save_shot("stop_last_chance");
    press("Return");  // START
    ASSERT_TRUE(wait_until([&] { return shows_pattern_text(); }, seconds(30))) << save_shot("stop_induction");

    // The suggestion phases: by turns a spoken suggestion and the screens
    // between voices, where only the tones sound.
    for (int i = 0; i < 8 && !shows_one_line_pattern(); ++i) {
      if (i % 2 == 0) {
        if (!wait_onset(seconds(20))) break;
        std::this_thread::sleep_for(milliseconds(300));
        measure("induction: spoken suggestion");
      } else {
        if (!wait_quiet(0.5, seconds(20))) break;
        measure("induction: pattern screens, tones");
      }
      std::this_thread::sleep_for(milliseconds(300));
    }

    // The countdown: twelve screens after the last two-line screen; its
    // figures are taken within the first nine seconds the program runs.
    ASSERT_TRUE(wait_until([&] { return shows_one_line_pattern() && shows_one_line_pattern(); }, seconds(300)))
        << save_shot("stop_countdown");
    const auto countdown = Clock::now();
    Seconds still{0};
    auto running = [&] { return Seconds(Clock::now() - countdown) - still; };
    for (int i = 0; i < 4 && running() < seconds(9); ++i) {
      still += measure("induction: countdown");
      std::this_thread::sleep_for(milliseconds(300));
    }
    // The eyes-closed screens follow: 19 screens between voices, eleven times.
    while (running() < seconds(30)) std::this_thread::sleep_for(milliseconds(100));
    for (int i = 0; i < 4; ++i) {
      measure("induction: eyes closed");
      std::this_thread::sleep_for(milliseconds(1500));
    }
    press("space");  // cuts the induction short: the waking

    // The waking: each formula is spoken three times before the next box.
    const ExpectedAlert* boxes[] = {&kWakingHead, &kWakingBody, &kWakingAwake, &kWakingQuestion};
    for (int box = 0; box < 4; ++box) {
      ASSERT_TRUE(wait_for(alert_box(*boxes[box]), seconds(90))) << save_shot("stop_waking");
      if (box == 3) break;
      press("Return");  // FERTIG
      for (int i = 0; i < 3; ++i) {
        if (!wait_onset(seconds(10))) break;
        std::this_thread::sleep_for(milliseconds(300));
        measure("waking: spoken formulas");
        std::this_thread::sleep_for(milliseconds(300));
      }
    }
    finish();
  }
}

// Median and maximum per state and kind of break, and the sound: its
// median peaks, how many boxes were silent, how often a sound heard before
// the break was heard again after "Nein", and how often the run went on.
void print_summary() {
  std::printf("\nDelay from the break to the \"Stop ?\" box on screen (median poll interval %.1f ms; "
              "xdotool key took %.1f ms median, counted before the delay);\nsound peaks in dBFS (-99 silence): "
              "before the break, while the box is open (from %.2f s after it shows to Nein), %.1f-%.1f s after "
              "Nein\n",
              1000 * median(g_poll_intervals), 1000 * median(g_xdotool_seconds), kSettle, kAfterFrom, kAfterTo);
  std::printf("%-36s %-10s %3s %8s %8s | %7s %7s %7s | %7s %7s %7s\n", "state", "break", "n", "median", "max", "before",
              "open", "after", "silent", "back", "on");
  std::vector<std::string> states;
  for (const Figure& f : g_figures)
    if (std::find(states.begin(), states.end(), f.state) == states.end()) states.push_back(f.state);
  auto ratio = [](int k, std::size_t n) { return std::to_string(k) + "/" + std::to_string(n); };
  for (const std::string& state : states)
    for (const Break kind : {Break::kCtrlPause, Break::kClose}) {
      std::vector<double> delays, before, open, after;
      int missing = 0, silent = 0, heard = 0, back = 0, went_on = 0;
      for (const Figure& f : g_figures) {
        if (f.state != state || f.kind != kind) continue;
        if (f.seconds < 0) {
          ++missing;
          continue;
        }
        delays.push_back(f.seconds);
        before.push_back(bench::dbfs(f.before));
        open.push_back(bench::dbfs(f.open));
        after.push_back(bench::dbfs(f.after));
        silent += f.open < kSilent ? 1 : 0;
        heard += f.before >= kSilent ? 1 : 0;
        back += f.before >= kSilent && f.after >= kSilent ? 1 : 0;
        went_on += f.went_on ? 1 : 0;
      }
      if (delays.empty() && missing == 0) continue;
      const double longest = delays.empty() ? 0.0 : *std::max_element(delays.begin(), delays.end());
      std::printf("%-36s %-10s %3zu %7.3fs %7.3fs | %7.1f %7.1f %7.1f | %7s %7s %7s", state.c_str(), name(kind),
                  delays.size(), median(delays), longest, median(before), median(open), median(after),
                  ratio(silent, delays.size()).c_str(), ratio(back, static_cast<std::size_t>(heard)).c_str(),
                  ratio(went_on, delays.size()).c_str());
      if (missing > 0) std::printf("  (%d without a box)", missing);
      std::printf("\n");
    }
}

}  // namespace
}  // namespace somnara

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) somnara::g_runs = std::max(1, std::atoi(argv[1]));
  const int status = RUN_ALL_TESTS();
  somnara::print_summary();
  return status;
}
