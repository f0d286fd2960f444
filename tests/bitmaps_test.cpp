// Loading, drawing and releasing pictures: handles, the colour table a
// picture hands to the window, clipping, drawing modes, PCX and files that
// are no pictures.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "support/headless_fixture.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Low byte first, the order BMP headers use: put16(0x1234) appends 34 12.
void put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Sends the low half first, so the four bytes come out little-endian too: 0x12345678 becomes 78 56
// 34 12.
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A 4-bit BMP of 8 x 2 pixels showing indices 0..15, with a 16-entry colour
// table (3-byte entries after a 12-byte header, 4-byte ones otherwise).
Bytes four_bit_bmp(std::uint32_t header_size, std::uint32_t colours_used, const std::vector<Pixel>& table) {
  // The entry size has to follow the header size, because it fixes both the pixel offset and the
  // bytes written per colour below.
  const std::uint32_t entry = header_size == 12 ? 3 : 4;
  // Where the pixels begin: 14 bytes of file header, the info header and 16 entries. That is 14 +
  // 40 + 64 = 118 for a 40-byte header and 14 + 12 + 48 = 74 for a 12-byte one. The table passed
  // in must therefore hold exactly 16 colours, whatever colours_used claims.
  const std::uint32_t offset = 14 + header_size + entry * 16;
  Bytes b = {'B', 'M'};
  // Two rows of 8 pixels at 4 bits are 4 bytes each, already the multiple of four that BMP rows
  // need, so 8 bytes of pixels follow without padding.
  put32(b, offset + 8);
  put32(b, 0);
  put32(b, offset);
  put32(b, header_size);
  if (header_size == 12) {
    put16(b, 8), put16(b, 2), put16(b, 1), put16(b, 4);
  } else {
    put32(b, 8), put32(b, 2), put16(b, 1), put16(b, 4);
    // Compression, image size, resolution both ways, colours used and important colours. Only the
    // colour count varies between the tests.
    put32(b, 0), put32(b, 8), put32(b, 2835), put32(b, 2835), put32(b, colours_used), put32(b, 0);
    // Fills a header longer than 40 bytes with zeros up to its stated size; with 40 the length is
    // already 54 and nothing changes.
    b.resize(14 + header_size, 0);
  }
  // A Pixel keeps blue in its low byte, so writing from the low byte up gives the blue, green, red
  // order of a BMP table.
  for (Pixel p : table) {
    b.push_back(static_cast<std::uint8_t>(p)), b.push_back(static_cast<std::uint8_t>(p >> 8));
    b.push_back(static_cast<std::uint8_t>(p >> 16));
    if (entry == 4) b.push_back(0);
  }
  for (int first : {8, 0}) {  // the bottom row (indices 8 to 15) comes first
    // Two pixels per byte, the left one in the high half: the bottom row becomes 89 AB CD EF, the
    // top row 01 23 45 67. Index 0 thus lands at the top left and index 15 at the bottom right.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((first + 2 * i) << 4 | (first + 2 * i + 1)));
  }
  return b;
}

class BitmapsTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run side by side out of each other's files. The
    // name of a parameterised test contains a slash, which adds a directory level;
    // create_directories makes that as well.
    dir_ = fs::temp_directory_path() / ("somnara_bitmaps_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "BILD");
    // The tests load by relative name, so this has to point at the new directory before the first
    // G_LOADBMP.
    services().working_dir = dir_;
    G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& name, const Bytes& bytes) {
    // The stream is a temporary: it is closed at the end of the statement, so the file is complete
    // before a test loads it.
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A 24-bit BMP whose every pixel tells its own place.
  void write_coordinates_bmp(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Rows are stepped by pitch, not by width times 3, since SDL may pad them.
        auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 3;
        const Pixel c = coordinates_colour(x, y);
        p[0] = static_cast<std::uint8_t>(c >> 16), p[1] = static_cast<std::uint8_t>(c >> 8),
        p[2] = static_cast<std::uint8_t>(c);
      }
    ASSERT_EQ(SDL_SaveBMP(s, (dir_ / name).string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
  }
  // Red and green hold the low bytes of x and y, blue the bits above them, so no two places below
  // 4096 x 4096 share a colour. For example (299, 199) gives rgb(43, 199, 16).
  static Pixel coordinates_colour(int x, int y) { return rgb(x & 255, y & 255, (x >> 8) * 16 + (y >> 8)); }

  // A client pixel of the current window.
  Pixel cpx(int x, int y) {
    // The current window is dereferenced unchecked, so one must be open; the test that closes the
    // last window compares screen() instead.
    const Window* w = services().windows.current();
    return px(w->client.x0 + x, w->client.y0 + y);
  }
  // What G_COLOR n draws in the current window.
  Pixel colour_shown(int n) {
    // Paints one pixel and reads it back, which leaves that pixel and the drawing colour changed.
    // The spot lies inside the client of the 450 x 325 window too, and clear of a 300 x 200
    // picture drawn at the origin.
    G_DEFFILL(0);
    G_COLOR(static_cast<std::int16_t>(n));
    G_PBOX(440, 310, 440, 310);
    return cpx(440, 310);
  }

  fs::path dir_;
};

// ---- the colour table a picture hands to the window ---------------------

struct ColourCountCase {
  const char* name;
  std::uint32_t header_size;
  // Not written for a 12-byte header, which has no such field.
  std::uint32_t colours_used;
  bool cut_short;  // the pixel data is missing: the picture does not load
  bool changes;    // colour numbers 0..15 show the picture's table afterwards
};

// Found by GoogleTest through argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const ColourCountCase& c, std::ostream* os) { *os << c.name; }

class ColourCountTest : public BitmapsTest, public ::testing::WithParamInterface<ColourCountCase> {};

TEST_P(ColourCountTest, PictureTableReplacesTheFirstColourNumbers) {
  const ColourCountCase& c = GetParam();
  // The standard colours in reverse order, darkened so that none stays put.
  std::vector<Pixel> table;
  // Entry n is standard colour 15 - n with the lowest bit of each channel cleared: standard colour
  // 9, rgb(255, 0, 0), becomes entry 6 as rgb(254, 0, 0).
  for (int i = 15; i >= 0; --i) table.push_back(kStandardColours[static_cast<std::size_t>(i)] & 0x00FEFEFEu);
  Bytes bytes = four_bit_bmp(c.header_size, c.colours_used, table);
  // Drops exactly the 8 pixel bytes. Header and table stay whole, so the case shows that a
  // readable table alone must not reach the window.
  if (c.cut_short) bytes.resize(bytes.size() - 8);
  write("BILD/SIXTEEN.BMP", bytes);

  // Lower case and a backslash on purpose: the file on disk is BILD/SIXTEEN.BMP, and the load has
  // to find it all the same.
  const std::uint16_t handle = G_LOADBMP("bild\\sixteen.bmp");
  EXPECT_EQ(handle != 0, !c.cut_short);
  for (int n = 0; n < 16; ++n) {
    const Pixel want = c.changes ? table[static_cast<std::size_t>(n)] : kStandardColours[static_cast<std::size_t>(n)];
    EXPECT_EQ(colour_shown(n), want) << "colour number " << n;
  }
  if (handle != 0) {
    // The picture itself shows its own colours whatever the rule did.
    G_PUTARR(0, 0, handle, 0);
    EXPECT_EQ(cpx(0, 0), table[0]);
    EXPECT_EQ(cpx(7, 1), table[15]);
  }
}

// The count is taken from a 40-byte header only when it is usable: 16 counts, 0 and 257 change
// nothing although the picture loads. A 12-byte header counts by its bits per pixel, 4 bits making
// 16, and a 124-byte header hands over no colours even with 16 in the field.
INSTANTIATE_TEST_SUITE_P(Bitmaps, ColourCountTest,
                         ::testing::Values(ColourCountCase{"Info16", 40, 16, false, true},
                                           ColourCountCase{"InfoZero", 40, 0, false, false},
                                           ColourCountCase{"InfoAbove256", 40, 257, false, false},
                                           ColourCountCase{"CoreHeaderCountsByBits", 12, 0, false, true},
                                           ColourCountCase{"Version5HeaderGivesNone", 124, 16, false, false},
                                           ColourCountCase{"FailedLoadChangesNothing", 40, 16, true, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(BitmapsTest, ColourCountBelowSixteenReplacesOnlyThatMany) {
  std::vector<Pixel> table(16, rgb(10, 20, 30));
  // The file still carries 16 entries, all of one colour; only the header's count of 4 limits how
  // many are taken over.
  write("FOUR.BMP", four_bit_bmp(40, 4, table));
  ASSERT_NE(G_LOADBMP("FOUR.BMP"), 0);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(colour_shown(n), rgb(10, 20, 30)) << n;
  for (int n = 4; n < 16; ++n) EXPECT_EQ(colour_shown(n), kStandardColours[static_cast<std::size_t>(n)]) << n;
}

TEST_F(BitmapsTest, ColoursGoToTheCurrentWindowOnly) {
  std::vector<Pixel> table(16, rgb(10, 20, 30));
  // Opened before the load, so that window 2 is the current one and receives the table.
  G_OPENW6(2, 0, 0, 450, 325, 0);
  write("SIXTEEN.BMP", four_bit_bmp(40, 16, table));
  ASSERT_NE(G_LOADBMP("SIXTEEN.BMP"), 0);
  EXPECT_EQ(colour_shown(9), rgb(10, 20, 30));
  G_CLOSEW(2);
  // With window 2 closed, window 1 is current again and still has its standard red under number 9.
  EXPECT_EQ(colour_shown(9), rgb(255, 0, 0));
}

// ---- drawing ----------------------------------------------------------

TEST_F(BitmapsTest, NegativePositionShowsThePictureFromTheOtherSide) {
  write_coordinates_bmp("BIG.BMP", 300, 200);
  const std::uint16_t handle = G_LOADBMP("BIG.BMP");
  ASSERT_GE(handle, 32);
  // Client (x, y) now shows picture (x + 10, y + 10), so the last column, 299, falls on client x
  // 289 and white begins at 290.
  G_PUTARR(-10, -10, handle, 0);
  EXPECT_EQ(cpx(0, 0), coordinates_colour(10, 10));
  EXPECT_EQ(cpx(289, 189), coordinates_colour(299, 199));
  EXPECT_EQ(cpx(290, 100), kWhite);
  EXPECT_EQ(cpx(100, 190), kWhite);
  EXPECT_EQ(px(0, 0), kBlack) << "the window's border stays";
}

TEST_F(BitmapsTest, RightAndBottomEdgesClip) {
  write_coordinates_bmp("BIG.BMP", 300, 200);
  const std::uint16_t handle = G_LOADBMP("BIG.BMP");
  const int xres = G_XRES(), yres = G_YRES();
  // Leaves room for five columns and three rows, so the last visible client pixel is picture (4,
  // 2).
  G_PUTARR(static_cast<std::int16_t>(xres - 5), static_cast<std::int16_t>(yres - 3), handle, 0);
  EXPECT_EQ(cpx(xres - 5, yres - 3), coordinates_colour(0, 0));
  EXPECT_EQ(cpx(xres - 1, yres - 1), coordinates_colour(4, 2));
  EXPECT_EQ(px(639, 479), kBlack) << "the window's border stays";
  EXPECT_EQ(cpx(xres - 6, yres - 1), kWhite);
  // Far outside: nothing at all.
  const std::vector<Pixel> before = screen().pixels;
  G_PUTARR(32000, 32000, handle, 0);
  G_PUTARR(-32000, -32000, handle, 0);
  EXPECT_EQ(screen().pixels, before);
}

TEST_F(BitmapsTest, HigherWindowCoversThePicture) {
  write_coordinates_bmp("BIG.BMP", 300, 200);
  G_OPENW6(5, 0, 0, 200, 200, 0);
  G_OPENW6(2, 100, 100, 200, 200, 0);
  // Opening and closing window 3 is what makes 5 current again without raising it above 2; drawing
  // must then respect a window that covers the current one.
  G_OPENW6(3, 400, 300, 50, 50, 0);
  G_CLOSEW(3);  // window 5 is current, window 2 lies over it
  const std::uint16_t handle = G_LOADBMP("BIG.BMP");
  G_PUTARR(0, 0, handle, 0);
  EXPECT_EQ(px(50, 50), coordinates_colour(49, 49));  // window 5's client starts at (1, 1)
  EXPECT_EQ(px(150, 150), kWhite);                    // window 2's client
  EXPECT_EQ(px(250, 50), kWhite);                     // window 1, beyond window 5
}

struct ModeCase {
  const char* name;
  std::int32_t mode;
  // A plain function pointer, which the lambdas in the case list convert to because they capture
  // nothing.
  Pixel (*expect)(Pixel picture, Pixel screen);
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class PutModeTest : public BitmapsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PutModeTest, CombinesPictureAndScreen) {
  write_coordinates_bmp("BIG.BMP", 300, 200);
  const std::uint16_t handle = G_LOADBMP("BIG.BMP");
  G_DEFFILL(0);
  G_COLOR(3);  // olive under the picture
  // Larger than the picture, so every compared pixel has olive beneath it.
  G_PBOX(0, 0, 400, 300);
  const Pixel under = rgb(128, 128, 0);
  G_PUTARR(0, 0, handle, GetParam().mode);
  // At (130, 77) the picture is rgb(130, 77, 0). Over olive, And gives rgb(128, 0, 0), Or rgb(130,
  // 205, 0) and Xor rgb(2, 205, 0), so the modes cannot be mistaken for one another.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{130, 77}, std::pair{299, 199}})
    EXPECT_EQ(cpx(x, y), GetParam().expect(coordinates_colour(x, y), under)) << x << ", " << y;
}

// The modes are Windows raster operation codes, with 0 accepted as a plain copy. The inverted case
// masks its result to 24 bits because a Pixel's top byte stays zero. The pattern code is expected
// to draw the picture just as a copy does.
INSTANTIATE_TEST_SUITE_P(Bitmaps, PutModeTest,
                         ::testing::Values(ModeCase{"PlainCopy", 0, [](Pixel p, Pixel) { return p; }},
                                           ModeCase{"SourceCopy", 0x00CC0020, [](Pixel p, Pixel) { return p; }},
                                           ModeCase{"SourceAnd", 0x008800C6, [](Pixel p, Pixel s) { return p & s; }},
                                           ModeCase{"SourceOr", 0x00EE0086, [](Pixel p, Pixel s) { return p | s; }},
                                           ModeCase{"SourceXor", 0x00660046, [](Pixel p, Pixel s) { return p ^ s; }},
                                           ModeCase{"InvertedSource", 0x00330008,
                                                    [](Pixel p, Pixel) { return ~p & 0xFFFFFFu; }},
                                           ModeCase{"Blackness", 0x00000042, [](Pixel, Pixel) { return Pixel{0}; }},
                                           ModeCase{"PatternCodesCopy", 0x00F00021, [](Pixel p, Pixel) { return p; }}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- handles ----------------------------------------------------------

TEST_F(BitmapsTest, HandlesStartAt32AndFreeingIsHarmless) {
  write_coordinates_bmp("BIG.BMP", 300, 200);
  const std::uint16_t a = G_LOADBMP("BIG.BMP");
  const std::uint16_t b = G_LOADBMP("BIG.BMP");
  EXPECT_GE(a, 32);
  EXPECT_GE(b, 32);
  EXPECT_NE(a, b);
  for (const std::uint16_t h : std::initializer_list<std::uint16_t>{0, 1, 31, 40000})
    G_FREEBMP(h);  // ignored: below 32, or never handed out
  G_FREEBMP(a);
  G_FREEBMP(a);  // twice
  // Taken after the frees, so the comparison covers only the two draws with dead handles.
  const std::vector<Pixel> before = screen().pixels;
  G_PUTARR(0, 0, a, 0);
  G_PUTARR(0, 0, 0, 0);
  EXPECT_EQ(screen().pixels, before) << "freed and unknown handles draw nothing";
  G_PUTARR(0, 0, b, 0);
  EXPECT_EQ(cpx(5, 6), coordinates_colour(5, 6)) << "the other picture is still there";
}

TEST_F(BitmapsTest, NoWindowOpenDrawsNothing) {
  write_coordinates_bmp("BIG.BMP", 300, 200);
  // Loaded while window 1 is still open; the handle is valid, so only the lack of a window can
  // stop the drawing.
  const std::uint16_t handle = G_LOADBMP("BIG.BMP");
  G_CLOSEW(1);
  // Taken after the close, so whatever closing the window changed on the screen does not count.
  const std::vector<Pixel> before = screen().pixels;
  G_PUTARR(0, 0, handle, 0);
  EXPECT_EQ(screen().pixels, before);
}

// ---- other files --------------------------------------------------------

// A 24-bit PCX picture of 3 x 2 pixels, run-length coded per plane.
Bytes pcx_picture() {
  Bytes b(128, 0);
  b[0] = 10, b[1] = 5, b[2] = 1, b[3] = 8;  // maker, version, run-length coding, 8 bits per plane
  // The maxima are inclusive and the minima stay 0, which gives 3 x 2 pixels.
  b[8] = 2, b[10] = 1;                      // x max 2, y max 1
  b[65] = 3;                                // planes
  b[66] = 4;                                // bytes per plane line (even)
  b[68] = 1;
  // Row 0: red 200 200 200 (a run: values of 0xC0 and above are always runs), green 0 10 20, blue 255 0 0.
  // Row 1: all white.
  const Bytes rows = {0xC3, 200, 0, 0, 10, 20, 0, 0xC1, 255, 0, 0, 0, 0xC3, 255, 0, 0xC3, 255, 0, 0xC3, 255, 0};
  // Each plane line unpacks to four bytes, the last being padding: C3 200 0 yields 200 200 200 0.
  // A single 255 needs the run C1 255, as on its own it would be read as a run count.
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

TEST_F(BitmapsTest, PcxPictureLoadsAndLeavesTheColoursAlone) {
  write("PIC.PCX", pcx_picture());
  const std::uint16_t handle = G_LOADBMP("PIC.PCX");
  ASSERT_GE(handle, 32);
  G_PUTARR(0, 0, handle, 0);
  EXPECT_EQ(cpx(0, 0), rgb(200, 0, 255));
  EXPECT_EQ(cpx(1, 0), rgb(200, 10, 0));
  EXPECT_EQ(cpx(2, 0), rgb(200, 20, 0));
  EXPECT_EQ(cpx(1, 1), rgb(255, 255, 255));
  // The padding byte of each plane line must not show up as a fourth, black column.
  EXPECT_EQ(cpx(3, 0), kWhite);
  EXPECT_EQ(colour_shown(1), rgb(128, 0, 0));
}

struct NoPictureCase {
  const char* name;
  Bytes contents;
};

void PrintTo(const NoPictureCase& c, std::ostream* os) { *os << c.name; }

class NoPictureTest : public BitmapsTest, public ::testing::WithParamInterface<NoPictureCase> {};

TEST_P(NoPictureTest, GivesZero) {
  write("FILE.BMP", GetParam().contents);
  // Zero can stand for failure because real handles start at 32.
  EXPECT_EQ(G_LOADBMP("FILE.BMP"), 0);
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The last two cases get past a check of the two signature letters: one then has no header at all,
// the other has text where the header's numbers belong.
INSTANTIATE_TEST_SUITE_P(Bitmaps, NoPictureTest,
                         ::testing::Values(NoPictureCase{"TextFile", text("Willkommen bei Somnara.\r\n")},
                                           NoPictureCase{"Empty", {}}, NoPictureCase{"SignatureOnly", text("BM")},
                                           NoPictureCase{"SignatureAndText",
                                                         text("BM is no picture at all, it is text.")}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// SetUp creates BILD, so it is the file that is missing here, not its folder.
TEST_F(BitmapsTest, MissingFileGivesZero) { EXPECT_EQ(G_LOADBMP("BILD\\NOTHERE.BMP"), 0); }

TEST_F(BitmapsTest, FileNameIsCutAt255CharactersOrAtAZero) {
  const std::string long_name(300, 'A');
  EXPECT_EQ(G_CCSTRA(long_name), std::string(255, 'A'));
  EXPECT_EQ(G_CCSTRA("BILD\\SOMNARA.BMP"), "BILD\\SOMNARA.BMP");
  // The explicit length of 5 carries the zero into the call; built from the bare literal, the view
  // would already end at AB.
  EXPECT_EQ(G_CCSTRA(std::string_view("AB\0CD", 5)), "AB");
}

}  // namespace
}  // namespace somnara
