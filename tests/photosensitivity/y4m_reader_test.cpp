// The YUV4MPEG2 reader on clips ffmpeg wrote (see make_clips.sh), on broken
// headers and on a cut-short file; and the analyser's verdict on the clips.
#include "photosensitivity/y4m_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "photosensitivity/analyser.h"

namespace somnara::photosensitivity {
namespace {

namespace fs = std::filesystem;

// PHOTOSENSITIVITY_CLIPS must reach the compiler as a string literal naming the clip folder;
// `name` comes without its extension.
std::string clip(const std::string& name) { return std::string(PHOTOSENSITIVITY_CLIPS) + "/" + name + ".y4m"; }

// A file of the given bytes in a scratch folder of this test, removed after.
class ScratchFile {
 public:
  // Must be built while a test is running, because current_test_info() is null outside one. The
  // file name depends only on test and process, so two of these in one test would share, and
  // overwrite, the same file.
  explicit ScratchFile(const std::string& bytes) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised tests have a slash in their name: "SayWhatIsWrong/Empty" becomes
    // "SayWhatIsWrong-Empty". Left in, the slash would point into a folder that does not exist.
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id keeps test processes running side by side off each other's files.
    path_ = fs::temp_directory_path() / ("y4m-" + name + "-" + std::to_string(::getpid()) + ".y4m");
    // The unnamed stream is closed at the end of this statement, so all bytes are on disk before a
    // reader opens the path.
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~ScratchFile() { fs::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Takes the pixel at row y, column x from packed RGB; both must lie inside the frame. The last
// pixel of a 64 x 48 frame starts at (47 * 64 + 63) * 3 = 9213, the last three of 9216 bytes. The
// tolerance of 2 per channel leaves room for rounding in 8-bit YUV.
void expect_rgb(const RgbFrame& f, int x, int y, int r, int g, int b) {
  const std::uint8_t* p = &f.rgb[(static_cast<std::size_t>(y) * f.width + x) * 3];
  EXPECT_NEAR(p[0], r, 2);
  EXPECT_NEAR(p[1], g, 2);
  EXPECT_NEAR(p[2], b, 2);
}

struct ColourClip {
  const char* name;
  int width, height;
  double fps;
  int r, g, b;
};

class Y4mColours : public ::testing::TestWithParam<ColourClip> {};

TEST_P(Y4mColours, DecodesToTheColourFfmpegWasGiven) {
  const ColourClip& c = GetParam();
  Y4mReader reader(clip(c.name));
  EXPECT_EQ(reader.header().width, c.width);
  EXPECT_EQ(reader.header().height, c.height);
  // Tight enough to tell 30000/1001 from a rounded 29.97.
  EXPECT_NEAR(reader.header().frames_per_second(), c.fps, 1e-9);
  RgbFrame frame;
  ASSERT_TRUE(reader.next(frame));
  expect_rgb(frame, 0, 0, c.r, c.g, c.b);
  // The opposite corner shows up a wrong row length or plane offset that the first pixel would
  // not.
  expect_rgb(frame, c.width - 1, c.height - 1, c.r, c.g, c.b);
  // Reads on to the end, so that frames() covers the whole clip and an error in a later frame
  // fails the test too.
  while (reader.next(frame)) {
  }
  EXPECT_GT(reader.frames(), 1);
}

INSTANTIATE_TEST_SUITE_P(Clips, Y4mColours,
                         ::testing::Values(ColourClip{"red_limited_444", 64, 48, 25.0, 255, 0, 0},
                                           ColourClip{"red_full_444", 64, 48, 25.0, 255, 0, 0},
                                           ColourClip{"orange_limited_420", 64, 48, 30000.0 / 1001, 255, 128, 0},
                                           ColourClip{"grey_mono", 64, 48, 60.0, 128, 128, 128}),
                         [](const ::testing::TestParamInfo<ColourClip>& test_info) {
                           return std::string(test_info.param.name);
                         });

struct FlashClip {
  const char* name;
  bool pass;
};

class Y4mFlashes : public ::testing::TestWithParam<FlashClip> {};

TEST_P(Y4mFlashes, AnalyserJudgesTheClipForWhatItIs) {
  Y4mReader reader(clip(GetParam().name));
  RgbFrame frame;
  ASSERT_TRUE(reader.next(frame));
  expect_rgb(frame, 10, 10, 255, 255, 255);  // each clip starts white
  Analyser analyser;
  // The first frame was already read for the colour check, so it is analysed before the next read;
  // a plain while loop would lose it.
  do {
    analyser.add_frame(frame, reader.seconds());
  } while (reader.next(frame));
  EXPECT_EQ(reader.frames(), 120);  // two seconds at 60 a second
  const Report report = analyser.finish();
  for (const Verdict& v : report.verdicts) {
    // Only these two rules depend on the flash rate: four flashes a second are over the limit of
    // three, two are under it. The remaining rules must pass on every clip.
    if (v.rule == "wcag-general-flash" || v.rule == "bt1702-flash") {
      EXPECT_EQ(v.pass, GetParam().pass) << v.rule << " worst " << v.worst;
    } else {
      EXPECT_TRUE(v.pass) << v.rule;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, Y4mFlashes,
                         ::testing::Values(FlashClip{"flash_4hz_444", false}, FlashClip{"flash_4hz_420", false},
                                           FlashClip{"flash_2hz_444", true}, FlashClip{"flash_2hz_420", true}),
                         [](const ::testing::TestParamInfo<FlashClip>& test_info) {
                           return std::string(test_info.param.name);
                         });

TEST(Y4mReader, CutShortFileIsAClearErrorAfterTheWholeFrames) {
  const std::string whole = read_all(clip("red_limited_444"));
  // 6 + 9216 = 9222 bytes per frame.
  const std::size_t frame_bytes = 6 + 64 * 48 * 3;  // "FRAME\n" and three planes
  // The clip holds five frames, so whatever precedes them is the header.
  const std::size_t header_bytes = whole.size() - 5 * frame_bytes;
  ASSERT_EQ(whole.size(), header_bytes + 5 * frame_bytes);
  // Two whole frames and 100 bytes of a third: 6 go to its frame line, leaving 94 of picture data.
  // Frames count from 0 in the message, so the third is "frame 2".
  const ScratchFile cut(whole.substr(0, header_bytes + 2 * frame_bytes + 100));
  Y4mReader reader(cut.path());
  RgbFrame frame;
  EXPECT_TRUE(reader.next(frame));
  EXPECT_TRUE(reader.next(frame));
  try {
    reader.next(frame);
    FAIL() << "a cut-short frame was read";
  } catch (const Y4mError& e) {
    EXPECT_NE(std::string(e.what()).find("frame 2 is cut short (94 of 9216 bytes)"), std::string::npos) << e.what();
  }
}

struct BadFile {
  const char* name;
  std::string bytes;
  const char* message;
};

class Y4mBadFiles : public ::testing::TestWithParam<BadFile> {};

// The error may come from the constructor or from a later read, so both stand inside the try.
// `message` need only be a part of the error's text.
TEST_P(Y4mBadFiles, SayWhatIsWrong) {
  const ScratchFile file(GetParam().bytes);
  try {
    Y4mReader reader(file.path());
    RgbFrame frame;
    while (reader.next(frame)) {
    }
    FAIL() << "no error";
  } catch (const Y4mError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// A frame of this size takes 2 * 2 * 3 = 12 bytes, which is why 11 zero bytes below are one short.
const std::string kGood = "YUV4MPEG2 W2 H2 F25:1 C444\n";

// Each entry is meant to trip one check. In HugePicture both sides fit an int and only their
// product is too large, while the width in WidthOverflows does not fit 32 bits. NotAFrame carries
// its full 12 data bytes, so only the marker is wrong.
INSTANTIATE_TEST_SUITE_P(
    Files, Y4mBadFiles,
    ::testing::Values(BadFile{"Empty", "", "empty file"}, BadFile{"NotY4m", "RIFF....WAVE\n", "not a YUV4MPEG2 file"},
                      BadFile{"HeaderWithoutEnd", "YUV4MPEG2 W2 H2", "header line is cut short"},
                      BadFile{"HeaderTooLong", "YUV4MPEG2 " + std::string(5000, 'X'), "header line is too long"},
                      BadFile{"NoSize", "YUV4MPEG2 F25:1\n", "no picture size"},
                      BadFile{"ZeroWidth", "YUV4MPEG2 W0 H2 F25:1\n", "bad width"},
                      BadFile{"NegativeHeight", "YUV4MPEG2 W2 H-2 F25:1\n", "bad height"},
                      BadFile{"WidthOverflows", "YUV4MPEG2 W99999999999 H2 F25:1\n", "bad width"},
                      BadFile{"HugePicture", "YUV4MPEG2 W100000 H100000 F25:1\n", "too large"},
                      BadFile{"NoRate", "YUV4MPEG2 W2 H2\n", "no frame rate"},
                      BadFile{"RateWithoutDenominator", "YUV4MPEG2 W2 H2 F25\n", "bad frame rate"},
                      BadFile{"ZeroRate", "YUV4MPEG2 W2 H2 F0:1\n", "bad frame rate"},
                      BadFile{"TenBitChroma", "YUV4MPEG2 W2 H2 F25:1 C444p10\n", "unsupported colour format"},
                      BadFile{"NotAFrame", kGood + "FRAMX\n" + std::string(12, '\0'), "does not start with FRAME"},
                      BadFile{"FrameLineCut", kGood + "FRA", "frame line is cut short"},
                      BadFile{"FrameDataCut", kGood + "FRAME\n" + std::string(11, '\0'), "cut short (11 of 12"}),
    [](const ::testing::TestParamInfo<BadFile>& test_info) { return std::string(test_info.param.name); });

// Opening happens in the constructor, so no read is needed to get the error.
TEST(Y4mReader, MissingFileIsAnError) { EXPECT_THROW(Y4mReader("/nonexistent/clip.y4m"), Y4mError); }

}  // namespace
}  // namespace somnara::photosensitivity
