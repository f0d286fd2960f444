// Whole runs of the main sequence on the virtual clock: pictures, the voice
// question and the sample folder, the title, the welcome pages, the
// last-chance question and the end, with their alerts, samples and timing.
#include <gtest/gtest.h>

#include "main/globals.h"
#include "support/alert_texts.h"
#include "support/program_run.h"

namespace somnara {
namespace {

using testing::AlertStep;
using testing::ProgramRun;
using testing::shows_alerts;
using namespace testing;  // the expected alerts

constexpr Micros kMs = 1000;
constexpr Micros kTick = 55 * kMs;
// Every drawing operation is shown in a frame of its own on the 60 Hz
// cadence, so drawing a page frame and its text takes about half a second;
// the pauses are far longer.
constexpr Micros kDrawing = 1000 * kMs;

// Screen pixels on a 640 x 480 screen (the client area starts at 1, 1).
constexpr int kTitleX = 122, kTitleY = 194;    // inside the title at its place
constexpr int kLandedX = 122, kLandedY = 304;  // the title's bottom row at its place

class MainSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.write_pictures();
    run.write_samples();
    run.watch(kTitleX, kTitleY);
    run.watch(kLandedX, kLandedY);
  }
  // The frames in which the title arrived at its place (once per slide).
  std::vector<Micros> landings() const { return run.times_shown(kLandedX, kLandedY, kTitleBottomColour); }
  Micros page_read(std::size_t i) const { return run.reads(ReadPoint::KeyGet).at(i)->time; }
  const HeadlessPlatform::SampleRecord& sample(const std::string& name) const {
    for (const auto& s : run.platform.samples())
      if (dos_name(s) == name) return s;
    throw std::logic_error("sample not played: " + name);
  }
  // After the welcome pages: manual read, LEICHT, then ENDE at the last
  // question.
  void answer_to_the_end() { run.button(1).button(2).button(2); }

  ProgramRun run;
};

TEST_F(MainSequenceTest, YesWithEverySample) {
  run.button(1).keys(3);
  answer_to_the_end();
  ASSERT_EQ(run.run(), 0) << run.failure;
  EXPECT_TRUE(run.failure.empty()) << run.failure;
  EXPECT_TRUE(shows_alerts(run.platform.alerts(),
                           {{&kVoiceQuestion, 1}, {&kManualQuestion, 1}, {&kLevelChoice, 2}, {&kLastChance, 2}}));
  EXPECT_EQ(D_SAMPL, 1);
  EXPECT_EQ(D_KALMERDING, 100);
  EXPECT_NE(W_A, 0);
  EXPECT_NE(W_B, 0);
  EXPECT_NE(W_C, 0);
  // The pictures load, then 18 ticks pass before the screen turns black.
  EXPECT_GE(run.reads(ReadPoint::Alert).at(0)->time, 18 * kTick);

  ASSERT_EQ(run.sample_names(),
            (std::vector<std::string>{"SAM\\WILLKOM.WAV", "SAM\\SOUND2.WAV", "SAM\\sound5.WAV", "SAM\\ADE.WAV"}));
  const auto& welcome = sample("SAM\\WILLKOM.WAV");
  const auto& music = sample("SAM\\SOUND2.WAV");
  const auto& level_music = sample("SAM\\sound5.WAV");
  const auto& farewell = sample("SAM\\ADE.WAV");
  // The welcome is heard to its end; the music starts after it, and only
  // then does the title begin to slide in.
  EXPECT_FALSE(welcome.loop);
  EXPECT_EQ(welcome.stopped, -1);
  EXPECT_EQ(music.start, welcome.end);
  EXPECT_TRUE(music.loop);
  const auto title_seen = run.times_shown(kTitleX, kTitleY, kTitleColour);
  ASSERT_FALSE(title_seen.empty());
  EXPECT_GE(title_seen.front(), welcome.end);
  // 91 ticks after the title has arrived, the welcome pages; the music
  // plays through them until the level choice's music replaces it.
  const auto landed = landings();
  ASSERT_EQ(landed.size(), 2u);
  EXPECT_GE(page_read(0) - landed[0], 91 * kTick - 17 * kMs);
  EXPECT_LE(page_read(0) - landed[0], 91 * kTick + kDrawing);
  EXPECT_LT(music.start, page_read(0));
  EXPECT_GT(music.stopped, page_read(2));
  EXPECT_EQ(music.stopped, level_music.start);
  EXPECT_TRUE(level_music.loop);
  // The level music plays under the last question; the farewell takes over
  // and is heard for 10 seconds after the title has slid in again.
  EXPECT_EQ(level_music.stopped, farewell.start);
  EXPECT_GT(farewell.start, run.platform.alerts().back().answered_at);
  EXPECT_FALSE(farewell.loop);
  EXPECT_LT(farewell.start, landed[1]);
  EXPECT_GE(run.platform.now() - landed[1], 182 * kTick - 17 * kMs);
  EXPECT_LE(run.platform.now() - landed[1], 182 * kTick + kDrawing);
}

struct DeclineCase {
  const char* name;
  bool esc;       // Esc instead of "NEIN"
  bool with_sam;  // the sample folder is there (and full)
};

TEST_F(MainSequenceTest, NoOrEscMeansNoSamplesAndNoPauses) {
  for (const DeclineCase c :
       {DeclineCase{"NEIN", false, true}, DeclineCase{"Esc", true, true}, DeclineCase{"NEIN, no SAM", false, false}}) {
    SCOPED_TRACE(c.name);
    ProgramRun r;
    r.write_pictures();
    if (c.with_sam) r.write_samples();
    r.watch(kLandedX, kLandedY);
    if (c.esc) {
      r.alert_esc();
    } else {
      r.button(2);
    }
    r.keys(3).button(1).button(2).button(2);
    ASSERT_EQ(r.run(), 0) << r.failure;
    // The sample folder is not looked at: no alert about it.
    EXPECT_TRUE(shows_alerts(r.platform.alerts(),
                             {{&kVoiceQuestion, 2}, {&kManualQuestion, 1}, {&kLevelChoice, 2}, {&kLastChance, 2}}));
    EXPECT_EQ(D_SAMPL, 2);
    EXPECT_TRUE(r.platform.samples().empty());
    const auto landed = r.times_shown(kLandedX, kLandedY, kTitleBottomColour);
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_LE(r.reads(ReadPoint::KeyGet).at(0)->time - landed[0], kDrawing);
    EXPECT_LE(r.platform.now() - landed[1], kDrawing);
  }
}

struct SampleFolderCase {
  const char* name;
  void (*prepare)(ProgramRun&);
};

TEST_F(MainSequenceTest, YesWithoutUsableSampleFolderWarnsOnceThenStaysSilent) {
  const SampleFolderCase cases[] = {
      {"no SAM", [](ProgramRun& r) { r.remove("SAM"); }},
      {"empty SAM",
       [](ProgramRun& r) {
         r.remove("SAM");
         std::filesystem::create_directories(r.dir.path() / "SAM");
       }},
      {"SAM with folders only",
       [](ProgramRun& r) {
         r.remove("SAM");
         std::filesystem::create_directories(r.dir.path() / "SAM" / "ALT");
       }},
  };
  for (const SampleFolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun r;
    r.write_pictures();
    r.write_samples();
    c.prepare(r);
    r.watch(kLandedX, kLandedY);
    r.button(1).button(1).keys(3).button(1).button(2).button(2);
    ASSERT_EQ(r.run(), 0) << r.failure;
    EXPECT_TRUE(shows_alerts(
        r.platform.alerts(),
        {{&kVoiceQuestion, 1}, {&kNoSampleFolder, 1}, {&kManualQuestion, 1}, {&kLevelChoice, 2}, {&kLastChance, 2}}));
    EXPECT_EQ(D_SAMPL, 0);
    EXPECT_TRUE(r.platform.samples().empty());
    const auto landed = r.times_shown(kLandedX, kLandedY, kTitleBottomColour);
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_LE(r.reads(ReadPoint::KeyGet).at(0)->time - landed[0], kDrawing);
    EXPECT_LE(r.platform.now() - landed[1], kDrawing);
  }
}

TEST_F(MainSequenceTest, MissingSamplesAreSkippedButThePausesStay) {
  // The folder holds only the farewell: voice output stays on.
  run.remove("SAM");
  run.dir.write_wav("SAM/ADE.WAV", kFarewellMs);
  run.button(1).keys(3);
  answer_to_the_end();
  ASSERT_EQ(run.run(), 0) << run.failure;
  EXPECT_EQ(run.platform.alerts().size(), 4u);
  EXPECT_EQ(D_SAMPL, 1);
  EXPECT_EQ(run.sample_names(), std::vector<std::string>{"SAM\\ADE.WAV"});
  const auto landed = landings();
  ASSERT_EQ(landed.size(), 2u);
  EXPECT_GE(page_read(0) - landed[0], 91 * kTick - 17 * kMs);
  EXPECT_GE(run.platform.now() - landed[1], 182 * kTick - 17 * kMs);
}

TEST_F(MainSequenceTest, MissingPortraitIsReportedOnceAndTheRunGoesOn) {
  run.remove("BILD/KALMERDI.BMP");
  run.button(1).button(2).keys(3);
  answer_to_the_end();
  ASSERT_EQ(run.run(), 0) << run.failure;
  EXPECT_TRUE(shows_alerts(
      run.platform.alerts(),
      {{&kPortraitMissing, 1}, {&kVoiceQuestion, 2}, {&kManualQuestion, 1}, {&kLevelChoice, 2}, {&kLastChance, 2}}));
  EXPECT_EQ(D_KALMERDING, 0);
  EXPECT_EQ(W_C, 0);
  EXPECT_NE(W_A, 0);
  EXPECT_EQ(landings().size(), 2u);
}

struct MissingPictureCase {
  std::vector<const char*> missing;
  std::vector<AlertStep> alerts;
};

TEST_F(MainSequenceTest, MissingLogoOrTitleEndsTheProgramAfterItsAlert) {
  const MissingPictureCase cases[] = {
      {{"BILD/ZODIZEVE.BMP"}, {{&kLogoMissing, 1}}},
      // The title is not looked for once the logo is missing.
      {{"BILD/ZODIZEVE.BMP", "BILD/SOMNARA.BMP"}, {{&kLogoMissing, 1}}},
      {{"BILD/SOMNARA.BMP"}, {{&kTitleMissing, 1}}},
      {{"BILD/KALMERDI.BMP", "BILD/SOMNARA.BMP"}, {{&kPortraitMissing, 1}, {&kTitleMissing, 1}}},
  };
  for (const MissingPictureCase& c : cases) {
    SCOPED_TRACE(c.missing.back());
    ProgramRun r;
    r.write_pictures();
    r.write_samples();
    for (const char* f : c.missing) r.remove(f);
    for (std::size_t i = 0; i < c.alerts.size(); ++i) r.button(1);
    EXPECT_EQ(r.run(), 0) << r.failure;
    EXPECT_TRUE(r.failure.empty()) << r.failure;
    // No voice question, no pause, no further screen.
    EXPECT_TRUE(shows_alerts(r.platform.alerts(), c.alerts));
    EXPECT_TRUE(r.reads(ReadPoint::KeyGet).empty());
    EXPECT_LT(r.platform.now() - r.platform.alerts().back().answered_at, 18 * kTick);
    EXPECT_TRUE(r.platform.samples().empty());
  }
}

struct LastChanceCase {
  const char* name;
  bool voice;
  bool esc;
};

TEST_F(MainSequenceTest, LastChanceEndEndsThroughTheFarewell) {
  const LastChanceCase cases[] = {
      {"ENDE with voice", true, false},
      {"Esc with voice", true, true},
      {"ENDE without voice", false, false},
      {"Esc without voice", false, true},
  };
  for (const LastChanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun r;
    r.write_pictures();
    r.write_samples();
    r.watch(kLandedX, kLandedY);
    r.button(c.voice ? 1 : 2).keys(3).button(1).button(3);
    if (c.esc) {
      r.alert_esc();
    } else {
      r.button(2);
    }
    ASSERT_EQ(r.run(), 0) << r.failure;
    ASSERT_EQ(r.platform.alerts().size(), 4u);
    EXPECT_TRUE(shows_alerts({r.platform.alerts().back()}, {{&kLastChance, 2}}));
    EXPECT_EQ(D_ABBRUCH, 0);
    EXPECT_EQ(D_SOMNARA, 2);
    const Micros answered = r.platform.alerts().back().answered_at;
    // The title slides in once more after the answer.
    const auto landed = r.times_shown(kLandedX, kLandedY, kTitleBottomColour);
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_GT(landed[1], answered);
    if (c.voice) {
      ASSERT_FALSE(r.platform.samples().empty());
      EXPECT_EQ(dos_name(r.platform.samples().back()), "SAM\\ADE.WAV");
      EXPECT_GE(r.platform.samples().back().start, answered);
      EXPECT_GE(r.platform.now() - landed[1], 182 * kTick - 17 * kMs);
      EXPECT_LE(r.platform.now() - landed[1], 182 * kTick + kDrawing);
    } else {
      EXPECT_TRUE(r.platform.samples().empty());
      EXPECT_LE(r.platform.now() - landed[1], kDrawing);
    }
  }
}

struct LayoutCase {
  int width;
  std::int32_t r, xx, ps;
};

TEST_F(MainSequenceTest, LayoutUnitsFollowTheScreenWidth) {
  const LayoutCase cases[] = {
      {1024, 256, 85, 0}, {800, 200, 66, 0}, {640, 160, 53, 0}, {600, 150, 50, 0}, {599, 149, 49, 1},
      {480, 120, 40, 1},  {479, 119, 39, 2}, {360, 90, 30, 2},  {359, 89, 29, 0},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.width);
    ProgramRun r(c.width, 480);
    r.write_pictures();
    r.button(2).keys(3).button(1).button(2).button(2);
    ASSERT_EQ(r.run(), 0) << r.failure;
    EXPECT_EQ(D_X, 0);
    EXPECT_EQ(D_Y, 0);
    EXPECT_EQ(D_X1, c.width);
    EXPECT_EQ(D_Y1, 480);
    EXPECT_EQ(L_R, c.r);
    EXPECT_EQ(L_XX, c.xx);
    EXPECT_EQ(L_YY, c.xx);
    EXPECT_EQ(L_PS, c.ps);
  }
}

}  // namespace
}  // namespace somnara
