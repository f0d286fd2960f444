// The data files of a whole run, made for a test: the three pictures as
// small BMP files with simple shapes and every sample as a silent WAV of a
// set length.
#pragma once

#include <string>
#include <vector>

#include "services/platform/headless/headless_platform.h"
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

// The portrait's colour at a pixel of the picture.
Pixel portrait_colour(int x, int y);
constexpr int kPortraitWidth = 150, kPortraitHeight = 200;

void write_pictures(const TempDir& dir, bool with_portrait);

// A played sample as the program names it: "SAM\<file>".
std::string dos_name(const HeadlessPlatform::SampleRecord& r);
void write_samples(const TempDir& dir);

}  // namespace somnara::testing
