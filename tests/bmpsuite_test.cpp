// The public BMP Suite through G_LOADBMP and G_PUTARR: every good and
// questionable file draws as its reference picture shows, and no bad file
// brings the program down.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "services/somnara_services.h"
#include "support/headless_fixture.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;

fs::path suite_dir() { return fs::path(SOMNARA_SOURCE_DIR) / "tests" / "data" / "bmpsuite"; }

struct SuiteCase {
  const char* file;       // below the suite's folder
  const char* reference;  // below html/, or nullptr: only has to load or give 0 safely
  int tolerance = 0;      // largest difference allowed in any colour channel
};

void PrintTo(const SuiteCase& c, std::ostream* os) { *os << c.file; }

// Where the suite allows several readings, the one chosen:
// - pixels that run-length deltas and early line ends skip take colour 0;
// - pixels are shown unscaled, so non-square pixels stay squashed ("-e");
// - the display has no transparency: an alpha channel, real or fake, is
//   dropped and pixels keep their stored colour (fully transparent pixels of
//   a reference have no colour to compare and are skipped).
// Tolerances, each one step of 255 but the last:
// - rgb32-7187, rgba32-61754, rgba32-81284: the references hold 16 bits per
//   channel and the PNG reader keeps only the high byte, while the decoder
//   rounds (against the full 16 bits it matches exactly);
// - rgb32-111110, rgba64: the 8-bit references were not made from the
//   files' 11-bit or linear 13-bit values; correct rounding of those differs
//   from them by one step in one shade;
// - rgb24prof: colour management through the embedded sRGB profile rounds
//   some values by one step;
// - rgb24prof2: its profile swaps red and green back, with a 2.2 power
//   curve where the reference has the sRGB curve: up to 9 steps in the
//   darkest shades.
const SuiteCase kCases[] = {
    {"g/pal1.bmp", "pal1.png"},
    {"g/pal1bg.bmp", "pal1bg.png"},
    {"g/pal1wb.bmp", "pal1.png"},
    {"g/pal4.bmp", "pal4.png"},
    {"g/pal4gs.bmp", "pal4gs.png"},
    {"g/pal4rle.bmp", "pal4.png"},
    {"g/pal8-0.bmp", "pal8.png"},
    {"g/pal8.bmp", "pal8.png"},
    {"g/pal8gs.bmp", "pal8gs.png"},
    {"g/pal8nonsquare.bmp", "pal8nonsquare-e.png"},
    {"g/pal8os2.bmp", "pal8.png"},
    {"g/pal8rle.bmp", "pal8.png"},
    {"g/pal8topdown.bmp", "pal8.png"},
    {"g/pal8v4.bmp", "pal8.png"},
    {"g/pal8v5.bmp", "pal8.png"},
    {"g/pal8w124.bmp", "pal8w124.png"},
    {"g/pal8w125.bmp", "pal8w125.png"},
    {"g/pal8w126.bmp", "pal8w126.png"},
    {"g/rgb16-565.bmp", "rgb16-565.png"},
    {"g/rgb16-565pal.bmp", "rgb16-565.png"},
    {"g/rgb16.bmp", "rgb16.png"},
    {"g/rgb16bfdef.bmp", "rgb16.png"},
    {"g/rgb24.bmp", "rgb24.png"},
    {"g/rgb24pal.bmp", "rgb24.png"},
    {"g/rgb32.bmp", "rgb24.png"},
    {"g/rgb32bf.bmp", "rgb24.png"},
    {"g/rgb32bfdef.bmp", "rgb24.png"},

    {"q/pal1huffmsb.bmp", "pal1.png"},
    {"q/pal1p1.bmp", "pal1p1.png"},
    {"q/pal2.bmp", "pal2.png"},
    {"q/pal2color.bmp", "pal2color.png"},
    {"q/pal4rlecut.bmp", "pal4rlecut-0.png"},
    {"q/pal4rletrns.bmp", "pal4rletrns-0.png"},
    {"q/pal8offs.bmp", "pal8.png"},
    {"q/pal8os2-hs.bmp", "pal8.png"},
    {"q/pal8os2-sz.bmp", "pal8.png"},
    {"q/pal8os2sp.bmp", "pal8.png"},
    {"q/pal8os2v2-16.bmp", "pal8.png"},
    {"q/pal8os2v2-40sz.bmp", "pal8.png"},
    {"q/pal8os2v2-sz.bmp", "pal8.png"},
    {"q/pal8os2v2.bmp", "pal8.png"},
    {"q/pal8oversizepal.bmp", "pal8.png"},
    {"q/pal8rlecut.bmp", "pal8rlecut-0.png"},
    {"q/pal8rletrns.bmp", "pal8rletrns-0.png"},
    {"q/rgb16-231.bmp", "rgb16-231.png"},
    {"q/rgb16-3103.bmp", "rgb16-3103.png"},
    {"q/rgb16faketrns.bmp", "rgb16.png"},
    {"q/rgb24jpeg.bmp", "rgb24.jpg"},
    {"q/rgb24largepal.bmp", "rgb24.png"},
    {"q/rgb24lprof.bmp", "rgb24.png"},
    {"q/rgb24png.bmp", "rgb24.png"},
    {"q/rgb24prof.bmp", "rgb24.png", 1},
    {"q/rgb24prof2.bmp", "rgb24.png", 9},
    {"q/rgb24rle24.bmp", "pal8.png"},
    {"q/rgb32-111110.bmp", "rgb24.png", 1},
    {"q/rgb32-7187.bmp", "rgb32-7187.png", 1},
    {"q/rgb32-xbgr.bmp", "rgb24.png"},
    {"q/rgb32fakealpha.bmp", "rgb24.png"},
    {"q/rgb32h52.bmp", "rgb24.png"},
    {"q/rgba16-1924.bmp", "rgba16-1924.png"},
    {"q/rgba16-4444.bmp", "rgba16-4444.png"},
    {"q/rgba16-5551.bmp", "rgba16-5551.png"},
    {"q/rgba32-1.bmp", "rgba32.png"},
    {"q/rgba32-1010102.bmp", "rgba32-1010102.png"},
    {"q/rgba32-2.bmp", "rgba32.png"},
    {"q/rgba32-61754.bmp", "rgba32-61754.png", 1},
    {"q/rgba32-81284.bmp", "rgba32-81284.png", 1},
    {"q/rgba32abf.bmp", "rgba32.png"},
    {"q/rgba32h56.bmp", "rgba32.png"},
    {"q/rgba64.bmp", "rgba32.png", 1},

    {"b/badbitcount.bmp", nullptr},
    {"b/badbitssize.bmp", nullptr},
    {"b/baddens1.bmp", nullptr},
    {"b/baddens2.bmp", nullptr},
    {"b/badfilesize.bmp", nullptr},
    {"b/badheadersize.bmp", nullptr},
    {"b/badpalettesize.bmp", nullptr},
    {"b/badplanes.bmp", nullptr},
    {"b/badrle.bmp", nullptr},
    {"b/badrle4.bmp", nullptr},
    {"b/badrle4bis.bmp", nullptr},
    {"b/badrle4ter.bmp", nullptr},
    {"b/badrlebis.bmp", nullptr},
    {"b/badrleter.bmp", nullptr},
    {"b/badwidth.bmp", nullptr},
    {"b/pal8badindex.bmp", nullptr},
    {"b/reallybig.bmp", nullptr},
    {"b/rgb16-880.bmp", "rgb16-880.png"},
    {"b/rletopdown.bmp", nullptr},
    {"b/shortfile.bmp", nullptr},
};

// A reference picture with its alpha channel (0xAARRGGBB).
struct Reference {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

bool load_reference(const fs::path& path, Reference& out) {
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  if (raw == nullptr) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (s == nullptr) return false;
  out.width = s->w;
  out.height = s->h;
  out.pixels.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    std::copy(row, row + s->w, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * s->w);
  }
  SDL_FreeSurface(s);
  return true;
}

int channel_difference(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
  return most;
}

class BmpSuiteTest : public testing::HeadlessTest, public ::testing::WithParamInterface<SuiteCase> {
 protected:
  void SetUp() override {
    services().working_dir = suite_dir();
    G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  }
  // A client pixel of window 1.
  Pixel client_px(int x, int y) {
    const Window* w = services().windows.current();
    return px(w->client.x0 + x, w->client.y0 + y);
  }
};

TEST_P(BmpSuiteTest, DrawsAsItsReferenceShows) {
  const SuiteCase& c = GetParam();
  ASSERT_TRUE(fs::exists(suite_dir() / c.file)) << "the BMP Suite is missing at " << suite_dir();
  Reference ref;
  if (c.reference != nullptr) {
    ASSERT_TRUE(load_reference(suite_dir() / "html" / c.reference, ref)) << c.reference;
    // A magenta frame (a colour no reference uses) shows where the picture
    // ends; drawn first, as the picture may change the colour numbers.
    G_DEFFILL(0);
    G_COLOR(13);
    G_PBOX(0, 0, static_cast<std::int16_t>(ref.width + 1), static_cast<std::int16_t>(ref.height + 1));
  }
  std::string dos_name = c.file;
  std::replace(dos_name.begin(), dos_name.end(), '/', '\\');
  const std::uint16_t handle = G_LOADBMP(dos_name);
  if (c.reference == nullptr) {
    if (handle != 0) {
      EXPECT_GE(handle, 32);
      G_PUTARR(0, 0, handle, 0);
      G_FREEBMP(handle);
    }
    return;
  }
  ASSERT_GE(handle, 32) << c.file << " did not load";
  G_PUTARR(1, 1, handle, 0);
  EXPECT_EQ(client_px(ref.width + 1, 1), rgb(255, 0, 255)) << "picture wider than its reference";
  EXPECT_EQ(client_px(1, ref.height + 1), rgb(255, 0, 255)) << "picture taller than its reference";
  int differing = 0, worst = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < ref.height; ++y)
    for (int x = 0; x < ref.width; ++x) {
      const std::uint32_t want = ref.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(ref.width) + x];
      if ((want >> 24) == 0) continue;  // fully transparent: no colour to compare
      const int d = channel_difference(want, client_px(x + 1, y + 1));
      worst = std::max(worst, d);
      if (d > c.tolerance && differing++ == 0) first_x = x, first_y = y;
    }
  EXPECT_EQ(differing, 0) << c.file << ": " << differing << " pixels differ by more than " << c.tolerance
                          << ", first at (" << first_x << ", " << first_y << "), worst by " << worst;
  G_FREEBMP(handle);
}

std::string case_name(const ::testing::TestParamInfo<SuiteCase>& info) {
  std::string name = info.param.file;
  name = name.substr(0, name.size() - 4);
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, BmpSuiteTest, ::testing::ValuesIn(kCases), case_name);

}  // namespace
}  // namespace somnara
