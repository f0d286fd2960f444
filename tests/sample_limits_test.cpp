// Sample files that would cost far more than they are worth are turned
// away from their header, before the decoder reads or converts anything,
// and sound as an unplayable file does: on the real sound device and in the
// headless one alike.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/headless/headless_platform.h"
#include "backends/sdl/sdl_platform.h"
#include "support/media_files.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;

struct WavCase {
  const char* name;
  int rate;
  int channels;
  int bits;
  std::uint32_t claimed_bytes;  // the data chunk's size as the header tells it
  std::uint32_t stored_bytes;   // what the file holds after the header (sparse beyond its first bytes)
  bool playable;
};

constexpr std::uint32_t kMiB = 1u << 20;

// Every case claims its length in a header of a few bytes; the ones that
// pass hold that much sound (zeros, as a sparse file, costing no disk).
const WavCase kCases[] = {
    {"OneHertz", 1, 1, 16, 7000, 7000, false},  // 3.5 ks: 640 MB at the mixer's rate
    {"JustBelowTheLowestRate", 3999, 1, 16, 8000, 8000, false},
    {"TheLowestRate", 4000, 1, 16, 8000, 8000, true},
    {"TheHighestRate", 96000, 2, 16, 8000, 8000, true},
    {"JustAboveTheHighestRate", 96001, 2, 16, 8000, 8000, false},
    {"NineChannels", 44100, 9, 16, 9000, 9000, false},
    {"TwoGigabytesInFourKilobytes", 44100, 2, 16, 2048u * kMiB, 4096, false},
    {"SixMinutesOfTelephoneSound", 8000, 1, 8, 6 * 60 * 8000, 4096, false},
    {"FourMinutesOfTelephoneSound", 8000, 1, 8, 4 * 60 * 8000, 4 * 60 * 8000, true},
    {"ThreeMinutesOfCdMusic", 44100, 2, 16, 3 * 60 * 44100 * 4, 3 * 60 * 44100 * 4, true},
    {"TwoMinutesOfStudioSurround", 96000, 8, 32, 2 * 60 * 96000 * 32, 4096, false},  // 369 MB of data
    // A second of sound in a file made long by what follows it.
    {"ASecondInSixtyFourMegabytes", 44100, 2, 16, 44100 * 4, 64 * kMiB, true},
    {"ASecondInSixtySixMegabytes", 44100, 2, 16, 44100 * 4, 66 * kMiB, false},
};

void put16(std::string& s, std::uint16_t v) { s.append({static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}); }
void put32(std::string& s, std::uint32_t v) {
  put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(s, static_cast<std::uint16_t>(v >> 16));
}

void write_case(const fs::path& path, const WavCase& c) {
  const auto block = static_cast<std::uint16_t>(c.channels * c.bits / 8);
  std::string s = "RIFF";
  put32(s, 36 + c.claimed_bytes);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);  // PCM
  put16(s, static_cast<std::uint16_t>(c.channels));
  put32(s, static_cast<std::uint32_t>(c.rate));
  put32(s, static_cast<std::uint32_t>(c.rate) * block);
  put16(s, block);
  put16(s, static_cast<std::uint16_t>(c.bits));
  s += "data";
  put32(s, c.claimed_bytes);
  testing::write_file(path, s);
  fs::resize_file(path, s.size() + c.stored_bytes);
}

class SampleLimitsTest : public ::testing::TestWithParam<WavCase> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = fs::temp_directory_path() / ("somnara_limits_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(SampleLimitsTest, AFileOutsideTheLimitsIsRefusedBeforeItIsRead) {
  const WavCase& c = GetParam();
  const fs::path wav = dir_ / "case.wav";
  write_case(wav, c);

  HeadlessPlatform headless;
  EXPECT_EQ(headless.audio().start_sample(wav.string(), false).has_value(), c.playable) << "headless";

  SdlOptions o;
  o.fullscreen = false;
  const std::unique_ptr<Platform> sdl = make_sdl_platform(o);
  ASSERT_TRUE(sdl->audio().open());
  EXPECT_EQ(sdl->audio().start_sample(wav.string(), false).has_value(), c.playable) << "SDL";
  // Refused once loaded ahead, too: nothing is kept for it.
  sdl->audio().preload({wav.string()});
  EXPECT_EQ(sdl->audio().start_sample(wav.string(), false).has_value(), c.playable) << "after preload";
}

std::string case_name(const ::testing::TestParamInfo<WavCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Headers, SampleLimitsTest, ::testing::ValuesIn(kCases), case_name);

}  // namespace
}  // namespace somnara
