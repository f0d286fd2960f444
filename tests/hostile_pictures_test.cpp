// Pictures made to cost their decoder far more than their size, through
// G_LOADBMP: each is refused, or loads as the small picture it is, within a
// second of processor time (before, each took gigabytes or seconds to
// minutes; the processor time holds when the machine is busy). Ordinary
// pictures near the same limits still load. The files are made at build
// time by tests/data/hostile/make_hostile.py.
#include <gtest/gtest.h>

#include <time.h>

#include <filesystem>
#include <string>

#include "services/somnara_services.h"
#include "support/headless_fixture.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;

struct HostileCase {
  const char* file;
  const char* why;
  int width = 0, height = 0;  // 0: refused
  Pixel top_left = 0;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.file; }

const HostileCase kCases[] = {
    {"core_height.bmp", "a core header's height is unsigned: 16385 x 65534 is over the size cap"},
    {"pcx_long_lines.pcx", "32767 bytes a line for a picture 1 pixel wide"},
    {"profile_pipeline.bmp", "a pipeline of 65000 elements: the profile is left out", 2, 2, rgb(255, 0, 0)},
    {"profile_lut16.bmp", "a table of 255^3 x 15 entries in a 70-byte tag: the profile is left out", 2, 2,
     rgb(255, 0, 0)},
    {"jpeg_scans_big.bmp", "4096 x 8192 is over the size cap"},
    {"jpeg_scans.bmp", "20000 scans, each a pass over 2048 x 2048 pixels"},
    {"png_long_stream.bmp", "2.6 GB of image data for 1 x 1 pixels"},
    {"png_text.bmp", "1000 text chunks that inflate to 7.9 MB each"},
    {"png_cut_short.bmp", "a PNG that ends inside a chunk"},
    {"rle8_cap.bmp", "32767 x 1024 is over the size cap"},
    {"rle8_runs.bmp", "runs past the row are clipped", 1, 1, rgb(255, 255, 255)},
    {"rle8_runs_big.bmp", "64 MiB is more than any picture within the size cap needs"},
    {"ok_png_interlaced.bmp", "an interlaced PNG inflates to its seven passes", 7, 5, rgb(0, 0, 200)},
    {"ok_jpeg_progressive.bmp", "an ordinary progressive JPEG", 64, 64, 0},
    {"ok_pcx_even_lines.pcx", "lines padded as the format asks", 3, 2, rgb(1, 1, 1)},
    {"ok_rle8_cap.bmp", "2^22 pixels are allowed", 32767, 128, rgb(0, 0, 0)},
};

double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class HostilePictureTest : public testing::HeadlessTest, public ::testing::WithParamInterface<HostileCase> {
 protected:
  void SetUp() override {
    services().working_dir = fs::path(SOMNARA_BINARY_DIR) / "hostile";
    G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  }
};

TEST_P(HostilePictureTest, RefusedOrLoadedWithinASecond) {
  const HostileCase& c = GetParam();
  ASSERT_TRUE(fs::exists(services().working_dir / c.file)) << "make_hostile.py has not made " << c.file;
  const double begin = thread_seconds();
  const std::uint16_t handle = G_LOADBMP(c.file);
  EXPECT_LT(thread_seconds() - begin, 1.0) << c.why;
  if (c.width == 0) {
    EXPECT_EQ(handle, 0) << c.why;
    return;
  }
  ASSERT_GE(handle, 32) << c.why;
  const auto it = services().pictures.loaded.find(handle);
  ASSERT_NE(it, services().pictures.loaded.end());
  EXPECT_EQ(it->second.width, c.width) << c.why;
  EXPECT_EQ(it->second.height, c.height) << c.why;
  if (c.top_left != 0) {
    EXPECT_EQ(it->second.pixels.front(), c.top_left) << c.why;
  }
  G_FREEBMP(handle);
}

std::string case_name(const ::testing::TestParamInfo<HostileCase>& info) {
  std::string name = info.param.file;
  name = name.substr(0, name.find('.'));
  return name;
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostilePictureTest, ::testing::ValuesIn(kCases), case_name);

}  // namespace
}  // namespace somnara
