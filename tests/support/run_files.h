// The data folder of a run, written for a test: the three pictures as BMP
// files with simple shapes, samples as silent WAVs of set lengths, and the
// manual.
#pragma once

#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "services/screen/framebuffer.h"
#include "support/temp_dir.h"

namespace somnara::testing {

struct SampleFile {
  std::string relative;  // host path below the working directory
  int milliseconds;
};
// Every sample the program plays, with the lengths the tests expect.
const std::vector<SampleFile>& run_samples();
int sample_ms(const std::string& relative);

// Lengths of the samples of the start, the level choice and the end, in
// milliseconds, and that set alone (the level choice's music spelt as the
// program's second call spells it).
inline constexpr int kWelcomeMs = 2000;
inline constexpr int kMusicMs = 3000;
inline constexpr int kLevelMusicMs = 4000;
inline constexpr int kFarewellMs = 1500;
const std::vector<SampleFile>& start_and_end_samples();

void write_samples(const TempDir& dir, const std::vector<SampleFile>& samples = run_samples());

// The portrait's colour at a pixel of the picture.
Pixel portrait_colour(int x, int y);
constexpr int kPortraitWidth = 150, kPortraitHeight = 200;

void write_pictures(const TempDir& dir, bool with_portrait);

// The three pictures at their sizes in flat colours, each easy to find on
// the screen by one of these pixels.
inline constexpr Pixel kLogoColour = rgb(20, 60, 140);
inline constexpr Pixel kTitleTopColour = rgb(0, 200, 200);
inline constexpr Pixel kTitleColour = rgb(150, 40, 160);
inline constexpr Pixel kTitleBottomColour = rgb(40, 220, 60);
inline constexpr Pixel kPortraitColour = rgb(200, 120, 80);
void write_flat_pictures(const TempDir& dir);

// SOMNARA.TXT from lines, each ended with CR LF.
void write_manual(const TempDir& dir, const std::vector<std::string>& lines);

// A played sample as the program names it: "SAM\<file>".
std::string dos_name(const HeadlessPlatform::SampleRecord& r);

}  // namespace somnara::testing
