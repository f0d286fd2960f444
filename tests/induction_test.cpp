// The induction script: its screens and samples in order, and how a key cuts
// it short at different points.
#include <gtest/gtest.h>

#include "induction/induction.h"
#include "main/globals.h"
#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "support/phase_fixture.h"
#include "support/screen_text.h"

namespace somnara {
namespace {

using testing::PhaseTest;
using testing::ScreenWatch;

std::vector<std::string> repeated(const std::string& name, int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), name);
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The samples of phases 1 to 8, in their order.
std::vector<std::string> phase_samples() {
  return joined({repeated("SAM\\muede.WAV", 3), repeated("SAM\\festmus.WAV", 3), repeated("SAM\\schlafe.WAV", 3),
                 repeated("SAM\\muede.WAV", 3), repeated("SAM\\festmus.WAV", 2), repeated("SAM\\sinken.WAV", 3),
                 repeated("SAM\\beidrei.WAV", 2), repeated("SAM\\ssomna.WAV", 1)});
}

class InductionTest : public PhaseTest {
 protected:
  // A key at the n-th keyboard poll of the induction: that poll takes it
  // into the key buffer, the next one returns it.
  void key_at_poll(int n) { platform.at_read(ReadPoint::InkeyStr, n, testing::keys::letter('k')); }

  void run(double level) {
    D_SOMNARA = level;
    D_ABBRUCH = 0;
    P_SOMNARA();
    returned_at = platform.now();
    G_PAUSE(2);
  }

  void expect_closing() {
    EXPECT_EQ(D_ABBRUCH, 1);
    ASSERT_FALSE(platform.samples().empty());
    EXPECT_EQ(testing::dos_name(platform.samples().back()), "SAM\\moment.WAV");
    EXPECT_GE(returned_at, platform.samples().back().end) << "the closing sample is heard to its end";
    EXPECT_TRUE(platform.cursor_visible());
    EXPECT_EQ(services().cursor_count, 0);
  }

  Micros returned_at = 0;
};

TEST_F(InductionTest, WithoutKeyOrVoiceAllScreensRunSilently) {
  start({.voice = 2});
  ScreenWatch watch(platform);
  run(1);
  EXPECT_EQ(watch.screen_starts.size(), 353u);
  EXPECT_TRUE(platform.samples().empty());
  EXPECT_TRUE(platform.tones().empty());
  for (bool shown : watch.pointer_shown_at_screen) ASSERT_FALSE(shown);
  EXPECT_TRUE(platform.cursor_visible());
  EXPECT_EQ(D_SOMNARA, 0);
  EXPECT_EQ(D_ABBRUCH, 0);
  for (int y = 1; y < 479; y += 9)
    for (int x = 1; x < 639; x += 9) ASSERT_EQ(screen().at(x, y), kBlack);
}

// Each sample starts right before the screen of its step.
TEST_F(InductionTest, SamplesStartAtTheirSteps) {
  start();
  ScreenWatch watch(platform);
  run(1);
  ASSERT_EQ(watch.screen_starts.size(), 353u);
  const std::vector<std::string> expected = joined({phase_samples(),
                                                    {"SAM\\1.WAV", "SAM\\2.WAV", "SAM\\3.WAV", "SAM\\augzu.WAV"},
                                                    repeated("SAM\\besser.WAV", 11),
                                                    {"SAM\\moment.WAV"}});
  ASSERT_EQ(sample_names(), expected);
  // The screen (counted from 0) that follows each sample; -1: none follows.
  std::vector<int> before_screen = {0,  5,  10, 20, 25,  30,  40,  45,  50,  60,  65,  70,
                                    80, 87, 94, 99, 104, 114, 119, 126, 132, 136, 140, 144};
  for (int pass = 1; pass <= 10; ++pass) before_screen.push_back(144 + 19 * pass);
  before_screen.push_back(-1);  // the last "besser"
  before_screen.push_back(-1);  // the closing sample
  ASSERT_EQ(before_screen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& s = platform.samples()[i];
    EXPECT_FALSE(s.loop);
    const int next = before_screen[i];
    if (next < 0) {
      EXPECT_GT(s.start, watch.screen_starts.back());
    } else {
      EXPECT_LE(s.start, watch.screen_starts[static_cast<std::size_t>(next)]);
      if (next > 0) {
        EXPECT_GT(s.start, watch.screen_starts[static_cast<std::size_t>(next - 1)]);
      }
    }
  }
  EXPECT_GE(returned_at, platform.samples().back().end);
}

// The two lines of every screen, phase by phase, as the user reads them (a
// blank at the end of a line shows as nothing but black).
struct ScreenLines {
  int screens;
  const char* upper;
  const char* lower;
};

const ScreenLines kScript[] = {
    {20, "SEHEN SIE FEST ", "AUF DAS MUSTER !!!"},     {20, "AUGEN OFFEN LASSEN ", "AUF DAS MUSTER  SEHEN !!!"},
    {20, "SEHEN SIE FEST ", "AUF DAS MUSTER !!!"},     {20, "SIE SIND SEHR M\334DE ", "SCHLAFEN  SCHLAFEN !!!"},
    {14, "SEHEN SIE FEST ", "AUF DAS MUSTER !!!"},     {20, "AUGEN AUFLASSEN ", "UND AUF MUSTER SEHEN !!!"},
    {10, "BEI  3  SCHLIESSEN ", "SIE DIE AUGEN !!!"},  {8, "SIE SINKEN IN ", "SOMNARA..... !!!"},
    {4, "-------------   1   ------------------", ""}, {4, "-------------   2   ------------------", ""},
    {4, "-------------   3   ------------------", ""}, {11 * 19, "---------------- AUGEN  ZU   ------------------", ""},
};

TEST_F(InductionTest, EveryScreenShowsTheLinesOfItsPhase) {
  start({.voice = 2});
  // The text band of each screen, kept when its first ring appears: both
  // lines are drawn by then and no ring crosses them yet. The client area
  // starts at screen pixel (1, 1); the lines stand at client (213, 213) and
  // (213, 233); the outermost ring's left side passes client (11, 240) and
  // its right side client x 629.
  const Pixel cyan = rgb(0, 255, 255);
  const int band_x = 1 + 213, band_y = 1 + 213, band_width = 629 - 213;
  const int band_height = 20 + services().font.height();
  std::vector<Framebuffer> bands;
  bool ring_before = false;
  platform.set_on_present([&](Micros, const Framebuffer& fb) {
    const bool ring = fb.at(1 + 11, 1 + 240) == cyan;
    if (ring && !ring_before) bands.push_back(testing::crop(fb, band_x, band_y, band_width, band_height));
    ring_before = ring;
  });
  run(1);

  std::vector<const ScreenLines*> expected;
  for (const ScreenLines& phase : kScript)
    expected.insert(expected.end(), static_cast<std::size_t>(phase.screens), &phase);
  ASSERT_EQ(bands.size(), expected.size());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    SCOPED_TRACE("screen " + std::to_string(i));
    ASSERT_TRUE(testing::shows_line(bands[i], 0, 0, expected[i]->upper, cyan, kBlack, band_width));
    ASSERT_TRUE(testing::shows_line(bands[i], 0, 20, expected[i]->lower, cyan, kBlack, band_width));
  }
}

// Polls before the countdown: two per step (the step's own and its
// screen's), 132 steps. Digits: 4 steps of two polls. Each eyes-closed
// pass: 19 steps of two polls and the poll that ends the pass.
constexpr int kPhasePolls = 2 * 132;
constexpr int kCountdownPolls = 2 * 12;
constexpr int kPassPolls = 2 * 19 + 1;

struct AbortCase {
  const char* name;
  std::vector<int> key_polls;        // a key comes at each of these polls
  int screens;                       // pattern screens shown
  std::vector<std::string> samples;  // all the samples started
  bool last_cut_at_once;             // the sample before the closing one is cut the moment it starts
};
void PrintTo(const AbortCase& c, std::ostream* os) { *os << c.name; }

class InductionAbortTest : public InductionTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(InductionAbortTest, KeyLeadsToTheClosing) {
  const AbortCase& c = GetParam();
  start();
  for (int n : c.key_polls) key_at_poll(n);
  ScreenWatch watch(platform);
  run(2);
  EXPECT_EQ(static_cast<int>(watch.screen_starts.size()), c.screens);
  EXPECT_EQ(sample_names(), c.samples);
  expect_closing();
  if (c.last_cut_at_once) {
    const auto& cut = platform.samples()[platform.samples().size() - 2];
    EXPECT_EQ(cut.stopped, cut.start);
    EXPECT_EQ(platform.samples().back().start, cut.start);
  }
  // Tones only on the screens that were shown.
  EXPECT_EQ(static_cast<int>(platform.tones().size()), std::min(c.screens, 144));
  // Nothing is left over for later reads.
  EXPECT_EQ(G_INKEYSTR(), "");
  EXPECT_EQ(G_INKEYSTR(), "");
}

const std::vector<std::string> kFirstThreePhaseSamples = {"SAM\\muede.WAV",   "SAM\\muede.WAV",   "SAM\\muede.WAV",
                                                          "SAM\\festmus.WAV", "SAM\\festmus.WAV", "SAM\\festmus.WAV",
                                                          "SAM\\schlafe.WAV"};

INSTANTIATE_TEST_SUITE_P(
    Aborts, InductionAbortTest,
    ::testing::Values(
        // The screen of phase 3, step 5 takes the key in; step 6 sees it and
        // the rest of the phase only polls.
        AbortCase{"phase3", {40 * 2 + 10}, 45, joined({kFirstThreePhaseSamples, {"SAM\\moment.WAV"}}), false},
        // Two keys during that screen: the second one is used up by the
        // phase's remaining polls.
        AbortCase{"phase3_two_keys",
                  {40 * 2 + 10, 40 * 2 + 10},
                  45,
                  joined({kFirstThreePhaseSamples, {"SAM\\moment.WAV"}}),
                  false},
        // The last screen of digit 1 takes the key in; the first poll of
        // digit 2 returns it: "2" is still spoken, no screen shows the 2.
        AbortCase{"countdown2",
                  {kPhasePolls + 8},
                  136,
                  joined({phase_samples(), {"SAM\\1.WAV", "SAM\\2.WAV", "SAM\\moment.WAV"}}),
                  true},
        // The fifth screen of the third eyes-closed pass.
        AbortCase{"eyes_closed_pass3",
                  {kPhasePolls + kCountdownPolls + 2 * kPassPolls + 10},
                  144 + 2 * 19 + 5,
                  joined({phase_samples(),
                          {"SAM\\1.WAV", "SAM\\2.WAV", "SAM\\3.WAV", "SAM\\augzu.WAV"},
                          repeated("SAM\\besser.WAV", 3),
                          {"SAM\\moment.WAV"}}),
                  true}),
    [](const ::testing::TestParamInfo<AbortCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace somnara
