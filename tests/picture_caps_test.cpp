// Pictures whose headers claim more pixels than the program takes: a JPEG
// or PNG inside a BMP and a PCX are refused from their own headers before a
// decoder takes memory for them, and the header readers stay within the
// bytes they are given. The fields that set a decoder's work (a JPEG's
// scans, a PCX's line size) are read as the decoder reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/pictures/bmp_format.h"
#include "services/pictures/claimed_size.h"
#include "services/pictures/image_decode.h"
#include "support/media_files.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes oversized(const char* name) {
  const std::string bytes = testing::read_file(fs::path(SOMNARA_SOURCE_DIR) / "tests" / "data" / "oversized" / name);
  return {bytes.begin(), bytes.end()};
}

constexpr std::size_t kBmpHeaders = 14 + 40;  // the fixtures' JPEG or PNG follows these

// The fixtures with their claimed size rewritten; the pixel data is a real
// 64 x 64 picture (two lines of one for the PCX).
Bytes jpeg_in_bmp(std::uint16_t width, std::uint16_t height) {
  Bytes b = oversized("jpeg_in_bmp.bmp");
  for (std::size_t i = kBmpHeaders; i + 9 < b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0xC0) {
      b[i + 5] = static_cast<std::uint8_t>(height >> 8), b[i + 6] = static_cast<std::uint8_t>(height);
      b[i + 7] = static_cast<std::uint8_t>(width >> 8), b[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return b;
}

Bytes payload(const Bytes& bmp) { return Bytes(bmp.begin() + kBmpHeaders, bmp.end()); }

TEST(PictureCaps, HugeClaimsAreRefusedWithoutDecoding) {
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"JPEG in BMP claiming 20000 x 20000", oversized("jpeg_in_bmp.bmp")},
      {"PNG in BMP claiming 20000 x 20000", oversized("png_in_bmp.bmp")},
      {"PCX claiming 30000 x 30000", oversized("huge.pcx")},
      // A cut-short JPEG is finished in grey, so this would be a picture of
      // 2049 x 2048 if the claim were believed.
      {"JPEG in BMP one column over 2^22 pixels", jpeg_in_bmp(2049, 2048)},
  };
  for (const auto& c : cases) {
    ASSERT_GT(c.file.size(), 200u) << c.what;
    EXPECT_FALSE(decode_picture(c.file).has_value()) << c.what;
  }
}

TEST(PictureCaps, ClaimsAreReadFromEachHeader) {
  const struct {
    const char* what;
    std::optional<ClaimedSize> (*read)(std::span<const std::uint8_t>);
    Bytes file;
    std::int64_t width, height;
  } cases[] = {
      {"JPEG", jpeg_claimed_size, payload(oversized("jpeg_in_bmp.bmp")), 20000, 20000},
      {"JPEG, largest allowed", jpeg_claimed_size, payload(jpeg_in_bmp(2048, 2048)), 2048, 2048},
      {"PNG", png_claimed_size, payload(oversized("png_in_bmp.bmp")), 20000, 20000},
      {"PCX", pcx_claimed_size, oversized("huge.pcx"), 30000, 30000},
  };
  for (const auto& c : cases) {
    const auto size = c.read(c.file);
    ASSERT_TRUE(size.has_value()) << c.what;
    EXPECT_EQ(size->width, c.width) << c.what;
    EXPECT_EQ(size->height, c.height) << c.what;
  }
}

// A picture is shown unscaled on a 640 x 480 screen: 2^22 pixels (2048 x
// 2048) is far more than any can need.
TEST(PictureCaps, CapIsTwoToThe22PixelsAndTheLargestSide) {
  const struct {
    std::int64_t width, height;
    bool allowed;
  } cases[] = {
      {2048, 2048, true},  {4096, 1024, true},   {2049, 2048, false},   {32767, 128, true},    {32767, 129, false},
      {8192, 4096, false}, {32767, 1024, false}, {32768, 1, false},     {1, 32768, false},     {1, 1, true},
      {0, 10, false},      {10, -1, false},      {20000, 20000, false}, {65535, 65535, false}, {4294967295, 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bmp::size_allowed(c.width, c.height), c.allowed) << c.width << " x " << c.height;
}

TEST(PictureCaps, JpegMarkersAreWalkedAsADecoderDoes) {
  const Bytes frame = {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x20, 0x00, 0x40};  // 64 wide, 32 high
  const struct {
    const char* what;
    Bytes before_frame;
    bool found;
  } cases[] = {
      {"frame right after the start", {}, true},
      {"fill bytes before the marker", {0xFF, 0xFF}, true},
      {"stray bytes between segments", {0xFF, 0xE0, 0x00, 0x04, 0xAA, 0xBB, 0x12, 0x34}, true},
      {"a stuffed 0xFF 0x00 is no marker", {0xFF, 0xFE, 0x00, 0x02, 0xFF, 0x00}, true},
      {"a Huffman table looks like a frame marker", {0xFF, 0xC4, 0x00, 0x04, 0xC0, 0xC0}, true},
      {"restart markers carry no length", {0xFF, 0xD0}, true},
      {"a scan before any frame", {0xFF, 0xDA, 0x00, 0x02}, false},
      {"the image ends before any frame", {0xFF, 0xD9}, false},
      {"a segment length below 2", {0xFF, 0xE0, 0x00, 0x01}, false},
      {"a segment longer than the file", {0xFF, 0xE0, 0xFF, 0xFF}, false},
  };
  for (const auto& c : cases) {
    Bytes file = {0xFF, 0xD8};
    file.insert(file.end(), c.before_frame.begin(), c.before_frame.end());
    file.insert(file.end(), frame.begin(), frame.end());
    const auto size = jpeg_claimed_size(file);
    ASSERT_EQ(size.has_value(), c.found) << c.what;
    if (size) {
      EXPECT_TRUE(size->width == 64 && size->height == 32) << c.what;
    }
  }
  EXPECT_FALSE(jpeg_claimed_size(Bytes{0xFF, 0xD9, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x20, 0x00, 0x40}))
      << "no start-of-image marker";
}

TEST(PictureCaps, PcxWindowMayStartBelowZero) {
  Bytes file = oversized("huge.pcx");
  file[4] = 0xFB, file[5] = 0xFF;  // first column -5
  file[8] = 10, file[9] = 0;       // last column 10
  const auto size = pcx_claimed_size(file);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 16);
}

std::size_t end_of_jpeg_frame_header(const Bytes& jpeg) {
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return i + 9;
  return 0;
}

// Every prefix is read from a buffer of its own size, so a read past the end
// shows under the sanitizers; a prefix gives the whole claim once it holds
// the size and nothing before.
TEST(PictureCaps, CutShortHeadersGiveNothing) {
  const Bytes jpeg = payload(oversized("jpeg_in_bmp.bmp"));
  const struct {
    const char* what;
    std::optional<ClaimedSize> (*read)(std::span<const std::uint8_t>);
    Bytes file;
    std::size_t needed;
  } cases[] = {
      {"JPEG", jpeg_claimed_size, jpeg, end_of_jpeg_frame_header(jpeg)},
      {"PNG", png_claimed_size, payload(oversized("png_in_bmp.bmp")), 24},
      {"PCX", pcx_claimed_size, oversized("huge.pcx"), 128},
  };
  for (const auto& c : cases) {
    ASSERT_GT(c.needed, 9u) << c.what;
    for (std::size_t n = 0; n <= c.needed; ++n) {
      const Bytes prefix(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(n));
      const auto size = c.read(prefix);
      ASSERT_EQ(size.has_value(), n == c.needed) << c.what << ", " << n << " bytes";
      if (size) {
        EXPECT_GT(size->width * size->height, std::int64_t{1} << 25) << c.what;
      }
    }
  }
}

// Scans are counted as libjpeg meets them: a scan marker inside another
// segment or stuffed coded data is none, restart markers carry on a scan,
// and nothing after the end of the image counts.
TEST(PictureCaps, JpegScansAreCountedAsTheDecoderMeetsThem) {
  const Bytes scan = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00};
  Bytes file = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 0xFF, 0xDA, 0x00, 0x02};  // a scan marker inside APP0
  for (int i = 0; i < 3; ++i) {
    file.insert(file.end(), scan.begin(), scan.end());
    // Coded data with a stuffed 0xFF, a restart marker and fill bytes.
    file.insert(file.end(), {0x12, 0xFF, 0x00, 0xDA, 0xFF, 0xD0, 0x34, 0xFF, 0xFF});
  }
  const Bytes end = {0xFF, 0xD9};
  file.insert(file.end(), end.begin(), end.end());
  file.insert(file.end(), scan.begin(), scan.end());
  EXPECT_EQ(jpeg_scan_count(file), 3u);
}

// A PCX line holds a plane of one row, rounded up to an even size; the
// decoder works through all of it, so a longer line is refused.
TEST(PictureCaps, PcxLineSizeMustSuitTheWidth) {
  const struct {
    std::int16_t width, bits, line;
    bool fits;
  } cases[] = {
      {3, 8, 4, true},      {3, 8, 3, true},  {640, 8, 640, true}, {640, 1, 80, true},    {1, 1, 2, true},
      {1, 1, 32767, false}, {3, 8, 0, false}, {3, 8, -2, false},   {640, 8, 1280, false},
  };
  for (const auto& c : cases) {
    Bytes file = oversized("huge.pcx");
    file[3] = static_cast<std::uint8_t>(c.bits);
    file[8] = static_cast<std::uint8_t>(c.width - 1), file[9] = static_cast<std::uint8_t>((c.width - 1) >> 8);
    file[66] = static_cast<std::uint8_t>(c.line), file[67] = static_cast<std::uint8_t>(c.line >> 8);
    EXPECT_EQ(pcx_line_size_fits(file), c.fits) << c.width << " wide, " << c.bits << " bits, lines of " << c.line;
  }
}

}  // namespace
}  // namespace somnara
