// The data files that the build lays out in the run folder beside the
// program: the three pictures, the samples, the music and the manual, as the
// program finds and reads them.
#include <SDL2/SDL.h>
#include <ebur128.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/files/dos_names.h"
#include "services/text/glyph_font.h"
#include "services/text/translation.h"
#include "support/media_files.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;

const fs::path& run_dir() {
  static const fs::path dir = fs::path(SOMNARA_BINARY_DIR) / "run";
  return dir;
}

std::uint32_t le32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// The file the program opens for a DOS-style name, or a failure that says
// the data files were not built.
std::optional<fs::path> program_file(const char* dos_name) { return find_dos_file(run_dir(), dos_name); }

#define ASSERT_BUILT(found, name) \
  ASSERT_TRUE(found.has_value()) << name << " missing in " << run_dir() << " (build the default target)"

// ---------------------------------------------------------------- pictures

struct PictureCase {
  const char* dos_name;
  int width;
  int height;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.dos_name; }

class PictureFile : public ::testing::TestWithParam<PictureCase> {};

// The program places the logo and the title by these exact sizes, and a
// 24-bit picture brings no colour table that would renumber the colours.
TEST_P(PictureFile, HasItsSizeAndTwentyFourBitsWithoutColourTable) {
  const PictureCase& c = GetParam();
  const auto file = program_file(c.dos_name);
  ASSERT_BUILT(file, c.dos_name);
  const std::string b = testing::read_file(*file);
  ASSERT_GE(b.size(), 54u);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(le32(b, 14), 40u) << "information header";
  EXPECT_EQ(static_cast<std::int32_t>(le32(b, 18)), c.width);
  EXPECT_EQ(static_cast<std::int32_t>(le32(b, 22)), c.height) << "bottom-up rows";
  EXPECT_EQ(le16(b, 28), 24) << "bits per pixel";
  EXPECT_EQ(le32(b, 30), 0u) << "no compression";
  EXPECT_EQ(le32(b, 46), 0u) << "colours used: none, so the colour numbers stay";
  EXPECT_EQ(le32(b, 10), 14u + 40u) << "pixels right after the header: no colour table";
  const std::size_t row = (static_cast<std::size_t>(c.width) * 3 + 3) / 4 * 4;
  EXPECT_EQ(b.size(), le32(b, 10) + row * static_cast<std::size_t>(c.height));

  SDL_Surface* s = SDL_LoadBMP(file->string().c_str());
  ASSERT_NE(s, nullptr) << SDL_GetError();
  EXPECT_EQ(s->w, c.width);
  EXPECT_EQ(s->h, c.height);
  SDL_FreeSurface(s);
}

// The picture's pixels top-down as RGB bytes, three to a pixel.
struct RgbPixels {
  int w = 0, h = 0;
  std::vector<std::uint8_t> bytes;
  const std::uint8_t* at(int x, int y) const { return &bytes[static_cast<std::size_t>((y * w + x) * 3)]; }
};

::testing::AssertionResult load_rgb(const fs::path& path, RgbPixels& out) {
  SDL_Surface* s = SDL_LoadBMP(path.string().c_str());
  if (s == nullptr) return ::testing::AssertionFailure() << SDL_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(s);
  if (rgb == nullptr) return ::testing::AssertionFailure() << SDL_GetError();
  out.w = rgb->w, out.h = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
    out.bytes.insert(out.bytes.end(), row, row + rgb->w * 3);
  }
  SDL_FreeSurface(rgb);
  return ::testing::AssertionSuccess();
}

// Drawn as a 256-colour VGA desktop shows it: no more colours than one
// palette holds, each one the card's DAC can make (6 bits a channel, so
// 255 * k / 63 rounded), and still more than a handful where gradients are
// dithered rather than banded flat.
TEST_P(PictureFile, FitsOneVgaPalette) {
  const auto file = program_file(GetParam().dos_name);
  ASSERT_BUILT(file, GetParam().dos_name);
  RgbPixels p;
  ASSERT_TRUE(load_rgb(*file, p));
  std::vector<std::uint32_t> colours;
  for (std::size_t i = 0; i < p.bytes.size(); i += 3)
    colours.push_back(static_cast<std::uint32_t>(p.bytes[i] << 16 | p.bytes[i + 1] << 8 | p.bytes[i + 2]));
  std::sort(colours.begin(), colours.end());
  colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  EXPECT_LE(colours.size(), 256u);
  EXPECT_GE(colours.size(), 32u);
  std::vector<bool> dac_level(256, false);
  for (int k = 0; k < 64; ++k) dac_level[static_cast<std::size_t>((255 * k + 31) / 63)] = true;
  for (std::uint8_t v : p.bytes) ASSERT_TRUE(dac_level[v]) << "channel value " << int{v};
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureFile,
                         ::testing::Values(PictureCase{"BILD\\ZODIZEVE.BMP", 285, 163},
                                           PictureCase{"BILD\\SOMNARA.BMP", 416, 131},
                                           PictureCase{"BILD\\KALMERDI.BMP", 200, 210}),
                         [](const auto& param_info) {
                           std::string n = param_info.param.dos_name;
                           return n.substr(5, n.size() - 9);
                         });

// The title slides in without erasing: its top row is copied down the
// screen behind it, so that row is black like the screen.
TEST(PictureFiles, TitleTopRowIsBlack) {
  const auto file = program_file("BILD\\SOMNARA.BMP");
  ASSERT_BUILT(file, "SOMNARA.BMP");
  SDL_Surface* s = SDL_LoadBMP(file->string().c_str());
  ASSERT_NE(s, nullptr);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(s);
  const auto* row = static_cast<const std::uint8_t*>(rgb->pixels);
  for (int i = 0; i < rgb->w * 3; ++i) ASSERT_LE(row[i], 8) << "byte " << i << " of the top row";
  SDL_FreeSurface(rgb);
}

// The logo fills the screen's lower right corner on black screens: a single
// dithered dot along its edge would show where the picture ends.
TEST(PictureFiles, LogoEdgeIsPureBlack) {
  const auto file = program_file("BILD\\ZODIZEVE.BMP");
  ASSERT_BUILT(file, "ZODIZEVE.BMP");
  RgbPixels p;
  ASSERT_TRUE(load_rgb(*file, p));
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      if (x > 1 && y > 1 && x < p.w - 2 && y < p.h - 2) continue;
      const std::uint8_t* c = p.at(x, y);
      ASSERT_EQ(c[0] | c[1] | c[2], 0) << "at " << x << ", " << y;
    }
}

// The portrait is a still grabbed from a television picture: its scan lines
// alternate between lit and dark rows.
TEST(PictureFiles, PortraitShowsScanLines) {
  const auto file = program_file("BILD\\KALMERDI.BMP");
  ASSERT_BUILT(file, "KALMERDI.BMP");
  RgbPixels p;
  ASSERT_TRUE(load_rgb(*file, p));
  double rows[2] = {0, 0};
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const std::uint8_t* c = p.at(x, y);
      rows[y % 2] += 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    }
  const double darker = std::min(rows[0], rows[1]), lighter = std::max(rows[0], rows[1]);
  EXPECT_LT(darker, 0.9 * lighter);
}

// ---------------------------------------------------------------- samples

// Every sample as the program spells it; sound5 and SOUND5 are one file.
const char* const kProgramSamples[] = {
    "SAM\\WILLKOM.WAV", "SAM\\SOUND2.WAV", "SAM\\sound5.WAV",  "SAM\\SOUND5.WAV", "SAM\\muede.WAV",  "SAM\\festmus.WAV",
    "SAM\\schlafe.WAV", "SAM\\sinken.WAV", "SAM\\beidrei.WAV", "SAM\\ssomna.WAV", "SAM\\1.WAV",      "SAM\\2.WAV",
    "SAM\\3.WAV",       "SAM\\augzu.WAV",  "SAM\\besser.WAV",  "SAM\\moment.WAV", "SAM\\augauf.WAV", "SAM\\kopf.WAV",
    "SAM\\koerper.WAV", "SAM\\wach.WAV",   "SAM\\SHOW.WAV",    "SAM\\ADE.WAV"};

struct Pcm {
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved
  double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
  std::vector<int> channel(int c) const {
    std::vector<int> out;
    for (std::size_t i = static_cast<std::size_t>(c); i < samples.size(); i += static_cast<std::size_t>(channels))
      out.push_back(samples[i]);
    return out;
  }
};

// Reads a 16-bit PCM WAV by its chunks; fails on anything else.
::testing::AssertionResult read_pcm_wav(const fs::path& path, Pcm& out) {
  const std::string b = testing::read_file(path);
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
    return ::testing::AssertionFailure() << "not a RIFF WAVE file";
  if (le32(b, 4) + 8 != b.size()) return ::testing::AssertionFailure() << "RIFF size does not match the file";
  bool have_format = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = le32(b, at + 4);
    if (at + 8 + size > b.size()) return ::testing::AssertionFailure() << "chunk " << id << " runs past the end";
    if (id == "fmt ") {
      if (le16(b, at + 8) != 1) return ::testing::AssertionFailure() << "format " << le16(b, at + 8) << ", not PCM";
      out.channels = le16(b, at + 10);
      out.rate = static_cast<int>(le32(b, at + 12));
      if (le16(b, at + 22) != 16) return ::testing::AssertionFailure() << "not 16 bits";
      if (out.channels < 1 || out.channels > 2 || out.rate < 8000)
        return ::testing::AssertionFailure() << out.channels << " channels at " << out.rate << " Hz";
      have_format = true;
    } else if (id == "data") {
      if (!have_format) return ::testing::AssertionFailure() << "data before fmt";
      for (std::size_t i = 0; i + 1 < size; i += 2)
        out.samples.push_back(static_cast<std::int16_t>(le16(b, at + 8 + i)));
    }
    at += 8 + size + (size & 1);
  }
  if (out.samples.empty()) return ::testing::AssertionFailure() << "no samples";
  return ::testing::AssertionSuccess();
}

// "SAM\\muede.WAV" -> "muede", to name a test case.
std::string sample_stem(const std::string& dos_name) { return dos_name.substr(4, dos_name.size() - 8); }

int peak(const std::vector<int>& x) {
  int p = 0;
  for (int v : x) p = std::max(p, std::abs(v));
  return p;
}

// Each sample the program names is there under its spelling, is plain
// 16-bit PCM that the sound service can play, and holds audible sound.
TEST(SampleFiles, EveryNamedSampleIsAudiblePcm) {
  for (const char* name : kProgramSamples) {
    SCOPED_TRACE(name);
    const auto file = program_file(name);
    ASSERT_BUILT(file, name);
    Pcm pcm;
    ASSERT_TRUE(read_pcm_wav(*file, pcm));
    EXPECT_GT(pcm.seconds(), 0.5);
    EXPECT_GT(peak(pcm.channel(0)), 8000) << "too quiet to hear";

    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(file->string().c_str(), &spec, &buffer, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    SDL_FreeWAV(buffer);
  }
}

// Spoken samples that the program waits for (mode 0) must stay short, or the
// waking and the television page drag.
TEST(SampleFiles, SpokenSamplesAreShort) {
  for (const char* name : kProgramSamples) {
    const std::string n = name;
    if (n.find("SOUND") != std::string::npos || n.find("sound") != std::string::npos) continue;
    SCOPED_TRACE(name);
    const auto file = program_file(name);
    ASSERT_BUILT(file, name);
    Pcm pcm;
    ASSERT_TRUE(read_pcm_wav(*file, pcm));
    EXPECT_LE(pcm.seconds(), 9.0);
  }
}

// The background music repeats without end (play mode 9) while a user
// reads: each piece lasts at least two minutes, and the step from its last
// frame back to its first is no larger than the music's typical step, so
// the loop does not click.
TEST(SampleFiles, MusicIsLongAndLoopsWithoutClick) {
  for (const char* name : {"SAM\\SOUND2.WAV", "SAM\\SOUND5.WAV"}) {
    SCOPED_TRACE(name);
    const auto file = program_file(name);
    ASSERT_BUILT(file, name);
    Pcm pcm;
    ASSERT_TRUE(read_pcm_wav(*file, pcm));
    EXPECT_GE(pcm.seconds(), 120.0);
    for (int c = 0; c < pcm.channels; ++c) {
      const std::vector<int> x = pcm.channel(c);
      double mean_step = 0.0;
      for (std::size_t i = 1; i < x.size(); ++i) mean_step += std::abs(x[i] - x[i - 1]);
      mean_step /= static_cast<double>(x.size() - 1);
      ASSERT_GT(mean_step, 10.0) << "channel " << c << " is (nearly) silent";
      EXPECT_LE(std::abs(x.front() - x.back()), mean_step) << "channel " << c << ": click at the loop";
      // A first play starts from silence, not with a jump.
      EXPECT_LE(std::abs(x.front()), mean_step) << "channel " << c;
    }
  }
}

// An induction suggestion is heard to its last word before the next voice
// step repeats or replaces it. At 640 by 480 a pattern screen draws its 40
// rings in and 40 out, one a frame at 60 Hz, and the next voice step comes
// a few screens later; only the fading room may run on past it. The words
// end where the sample last reaches -40 dBFS.
struct SuggestionCase {
  const char* dos_name;
  int screens_until_next;
};
void PrintTo(const SuggestionCase& c, std::ostream* os) { *os << c.dos_name; }

class InductionSuggestion : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(InductionSuggestion, EndsItsWordsBeforeTheNextVoiceStep) {
  const SuggestionCase& c = GetParam();
  const auto file = program_file(c.dos_name);
  ASSERT_BUILT(file, c.dos_name);
  Pcm pcm;
  ASSERT_TRUE(read_pcm_wav(*file, pcm));
  std::size_t last_loud = 0;
  for (std::size_t i = 0; i < pcm.samples.size(); ++i)
    if (std::abs(pcm.samples[i]) > 328) last_loud = i;
  const double words_end = static_cast<double>(last_loud / static_cast<std::size_t>(pcm.channels)) / pcm.rate;
  EXPECT_LE(words_end, c.screens_until_next * 80 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(Samples, InductionSuggestion,
                         ::testing::Values(SuggestionCase{"SAM\\muede.WAV", 5}, SuggestionCase{"SAM\\festmus.WAV", 5},
                                           SuggestionCase{"SAM\\schlafe.WAV", 5}, SuggestionCase{"SAM\\sinken.WAV", 5},
                                           SuggestionCase{"SAM\\beidrei.WAV", 5}, SuggestionCase{"SAM\\ssomna.WAV", 6},
                                           SuggestionCase{"SAM\\1.WAV", 4}, SuggestionCase{"SAM\\2.WAV", 4},
                                           SuggestionCase{"SAM\\3.WAV", 4}),
                         [](const auto& param_info) { return sample_stem(param_info.param.dos_name); });

// The English voices keep the same time: an English run plays them at the
// same voice steps.
INSTANTIATE_TEST_SUITE_P(
    English, InductionSuggestion,
    ::testing::Values(SuggestionCase{"EN\\SAM\\muede.WAV", 5}, SuggestionCase{"EN\\SAM\\festmus.WAV", 5},
                      SuggestionCase{"EN\\SAM\\schlafe.WAV", 5}, SuggestionCase{"EN\\SAM\\sinken.WAV", 5},
                      SuggestionCase{"EN\\SAM\\beidrei.WAV", 5}, SuggestionCase{"EN\\SAM\\ssomna.WAV", 6},
                      SuggestionCase{"EN\\SAM\\1.WAV", 4}, SuggestionCase{"EN\\SAM\\2.WAV", 4},
                      SuggestionCase{"EN\\SAM\\3.WAV", 4}),
    [](const auto& param_info) { return sample_stem(std::string(param_info.param.dos_name).substr(3)); });

// ---------------------------------------------------------------- loudness

struct Loudness {
  double lufs = 0.0;
  double true_peak_dbtp = 0.0;
};

// Measured as the speakers play the file: a mono sample comes out of both
// of them, so it counts as dual mono beside the stereo music.
::testing::AssertionResult measure_loudness(const Pcm& pcm, Loudness& out) {
  ebur128_state* st = ebur128_init(static_cast<unsigned>(pcm.channels), static_cast<unsigned long>(pcm.rate),
                                   EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  if (st == nullptr) return ::testing::AssertionFailure() << "libebur128 did not start";
  if (pcm.channels == 1) ebur128_set_channel(st, 0, EBUR128_DUAL_MONO);
  const auto frames = pcm.samples.size() / static_cast<std::size_t>(pcm.channels);
  double peak = 0.0;
  bool ok = ebur128_add_frames_short(st, pcm.samples.data(), frames) == EBUR128_SUCCESS &&
            ebur128_loudness_global(st, &out.lufs) == EBUR128_SUCCESS;
  for (unsigned c = 0; ok && c < static_cast<unsigned>(pcm.channels); ++c) {
    double channel_peak = 0.0;
    ok = ebur128_true_peak(st, c, &channel_peak) == EBUR128_SUCCESS;
    peak = std::max(peak, channel_peak);
  }
  ebur128_destroy(&st);
  if (!ok) return ::testing::AssertionFailure() << "libebur128 could not measure";
  out.true_peak_dbtp = 20.0 * std::log10(std::max(peak, 1e-9));
  return ::testing::AssertionSuccess();
}

// Every file once: the program's two spellings of SOUND5 are one file.
std::vector<const char*> distinct_samples() {
  std::vector<const char*> out;
  for (const char* name : kProgramSamples)
    if (std::string_view(name) != "SAM\\sound5.WAV") out.push_back(name);
  return out;
}

class SampleLoudness : public ::testing::TestWithParam<const char*> {};

// Music and voices play at one level, so the user never reaches for the
// volume between them: -20 LUFS integrated, within half a LU (all of them
// within 1 LU of each other), and no true peak above -1 dBTP.
TEST_P(SampleLoudness, IsAtTheCommonLevelBelowTheTruePeakLimit) {
  const auto file = program_file(GetParam());
  ASSERT_BUILT(file, GetParam());
  Pcm pcm;
  ASSERT_TRUE(read_pcm_wav(*file, pcm));
  Loudness level;
  ASSERT_TRUE(measure_loudness(pcm, level));
  EXPECT_NEAR(level.lufs, -20.0, 0.5);
  EXPECT_LE(level.true_peak_dbtp, -1.0);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleLoudness, ::testing::ValuesIn(distinct_samples()),
                         [](const auto& param_info) { return sample_stem(param_info.param); });

// Every spoken sample has its English twin: playable, audible, short, and at
// the common level of the German voices and the music.
TEST(EnglishSampleFiles, EveryVoiceHasAnAudibleShortTwinAtTheCommonLevel) {
  for (const char* name : distinct_samples()) {
    const std::string n = name;
    if (n.find("SOUND") != std::string::npos) continue;  // the music has no language
    const std::string english = "EN\\" + n;
    SCOPED_TRACE(english);
    const auto file = program_file(english.c_str());
    ASSERT_BUILT(file, english);
    Pcm pcm;
    ASSERT_TRUE(read_pcm_wav(*file, pcm));
    EXPECT_GT(peak(pcm.channel(0)), 8000) << "too quiet to hear";
    EXPECT_GT(pcm.seconds(), 0.5);
    EXPECT_LE(pcm.seconds(), 9.0);
    Loudness level;
    ASSERT_TRUE(measure_loudness(pcm, level));
    EXPECT_NEAR(level.lufs, -20.0, 0.5);
    EXPECT_LE(level.true_peak_dbtp, -1.0);
  }
}

// ---------------------------------------------------------------- manual

struct Manual {
  std::string bytes;
  std::vector<std::string> lines;  // as the viewer reads them: CR LF removed
};

Manual load_manual(const char* name = "SOMNARA.TXT") {
  Manual m;
  const auto file = program_file(name);
  if (!file) return m;
  m.bytes = testing::read_file(*file);
  std::string line;
  for (char ch : m.bytes) {
    if (ch == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      m.lines.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  if (!line.empty()) m.lines.push_back(line);
  return m;
}

void expect_windows_1252_with_crlf(const Manual& m) {
  for (std::size_t i = 0; i < m.bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(m.bytes[i]);
    if (b == '\n') {
      ASSERT_TRUE(i > 0 && m.bytes[i - 1] == '\r') << "bare LF at byte " << i;
    }
    if (b == '\r') {
      ASSERT_TRUE(i + 1 < m.bytes.size() && m.bytes[i + 1] == '\n') << "bare CR at byte " << i;
    }
    // UTF-8 would show German letters as 0xC3 plus a continuation byte.
    if (b == 0xC3 && i + 1 < m.bytes.size()) {
      const auto next = static_cast<unsigned char>(m.bytes[i + 1]);
      ASSERT_FALSE(next >= 0x80 && next <= 0xBF) << "UTF-8 sequence at byte " << i;
    }
    ASSERT_FALSE(b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
        << "byte " << i << " has no character in Windows-1252";
    ASSERT_FALSE(b < 0x20 && b != '\r' && b != '\n') << "control character at byte " << i;
  }
}

TEST(ManualFile, IsWindows1252WithCrLfLineEnds) {
  const Manual m = load_manual();
  ASSERT_FALSE(m.bytes.empty()) << "SOMNARA.TXT missing in " << run_dir();
  expect_windows_1252_with_crlf(m);
  // It is German: its umlauts and ß are single Windows-1252 bytes.
  EXPECT_NE(m.bytes.find('\xFC'), std::string::npos) << "no ü";
  EXPECT_NE(m.bytes.find('\xDF'), std::string::npos) << "no ß";
}

// The viewer reads up to the first line holding "***" (and fails at the end
// of the file without one): that line must be the file's last, complete with
// its line feed.
void expect_first_marker_line_last(const Manual& m) {
  ASSERT_EQ(m.bytes.back(), '\n');
  std::size_t first_marker = m.lines.size();
  for (std::size_t i = 0; i < m.lines.size() && first_marker == m.lines.size(); ++i)
    if (m.lines[i].find("***") != std::string::npos) first_marker = i;
  EXPECT_EQ(first_marker, m.lines.size() - 1);
  EXPECT_GE(first_marker, 2u * 19u) << "the manual should fill several pages";
}

TEST(ManualFile, EndsWithTheFirstMarkerLine) {
  const Manual m = load_manual();
  ASSERT_FALSE(m.lines.empty()) << "SOMNARA.TXT missing in " << run_dir();
  expect_first_marker_line_last(m);
}

// Each line is shown after three blanks in the manual window; it must fit
// the window's 592-pixel client width, and the viewer's 256-byte line buffer.
void expect_lines_fit_the_viewer(const Manual& m) {
  const GlyphFont& font = GlyphFont::system();
  for (std::size_t i = 0; i < m.lines.size(); ++i) {
    EXPECT_LE(font.text_width("   " + m.lines[i]), 592) << "line " << i + 1 << ": " << m.lines[i];
    EXPECT_LT(m.lines[i].size(), 256u) << "line " << i + 1;
  }
}

TEST(ManualFile, LinesFitTheViewer) {
  const Manual m = load_manual();
  ASSERT_FALSE(m.lines.empty()) << "SOMNARA.TXT missing in " << run_dir();
  expect_lines_fit_the_viewer(m);
}

// The English twin that an English run reads is made to the same rules.
TEST(EnglishManualFile, IsWindows1252WithCrLfEndsWithTheMarkerAndFitsTheViewer) {
  const Manual m = load_manual("EN\\SOMNARA.TXT");
  ASSERT_FALSE(m.lines.empty()) << "EN\\SOMNARA.TXT missing in " << run_dir();
  expect_windows_1252_with_crlf(m);
  expect_first_marker_line_last(m);
  expect_lines_fit_the_viewer(m);
}

// The English manual says of the break question what its English boxes
// show: the question, its two buttons and the error box that Yes brings.
TEST(EnglishManualFile, DescribesTheStopQuestionInTheEnglishBoxsWords) {
  const Manual m = load_manual("EN\\SOMNARA.TXT");
  ASSERT_FALSE(m.lines.empty()) << "EN\\SOMNARA.TXT missing in " << run_dir();
  ASSERT_NE(m.bytes, load_manual().bytes) << "EN\\SOMNARA.TXT is the German manual";
  const Translation* question = find_translation("", "Stop ?");
  const Translation* buttons = find_translation("", "_Ja|_Nein");
  ASSERT_TRUE(question != nullptr && buttons != nullptr) << "po/en.po lacks the break question";
  std::string yes(buttons->english.substr(0, buttons->english.find('|')));
  std::string no(buttons->english.substr(buttons->english.find('|') + 1));
  std::erase(yes, '_');
  std::erase(no, '_');
  std::string quoted = "\"";
  quoted.append(question->english).append("\"");
  std::size_t at = m.lines.size();
  for (std::size_t i = 0; i < m.lines.size() && at == m.lines.size(); ++i)
    if (m.lines[i].find(quoted) != std::string::npos) at = i;
  ASSERT_LT(at, m.lines.size()) << "the English manual does not mention " << quoted;
  std::string said;
  const std::size_t page = at / 19;
  for (std::size_t i = page * 19; i < std::min(m.lines.size(), (page + 1) * 19); ++i) said += m.lines[i] + " ";
  for (const std::string& word : {"With " + yes, "With " + no, std::string("\"Runtime Error -128\"")})
    EXPECT_NE(said.find(word), std::string::npos) << word << " in: " << said;
}

// The English manual gives the safety advice first, as the German one does.
TEST(EnglishManualFile, FirstPageGivesTheSafetyAdvice) {
  const Manual m = load_manual("EN\\SOMNARA.TXT");
  ASSERT_GE(m.lines.size(), 19u) << "EN\\SOMNARA.TXT missing in " << run_dir();
  ASSERT_NE(m.bytes, load_manual().bytes) << "EN\\SOMNARA.TXT is the German manual";
  std::string first_page;
  for (std::size_t i = 0; i < 19; ++i) first_page += m.lines[i] + "\n";
  for (const char* word : {"epilepsy", "vehicle", "alcohol", "medicines", "not a therapy"})
    EXPECT_NE(first_page.find(word), std::string::npos) << word;
}

// What the manual says of the break question, on the page that shows it,
// matches the boxes' own words: the question's buttons and the error box
// that Ja brings.
TEST(ManualFile, DescribesTheStopQuestionInTheBoxsWords) {
  const Manual m = load_manual();
  ASSERT_FALSE(m.lines.empty()) << "SOMNARA.TXT missing in " << run_dir();
  std::size_t at = m.lines.size();
  for (std::size_t i = 0; i < m.lines.size() && at == m.lines.size(); ++i)
    if (m.lines[i].find("\"Stop ?\"") != std::string::npos) at = i;
  ASSERT_LT(at, m.lines.size()) << "the manual does not mention \"Stop ?\"";
  std::string said;
  const std::size_t page = at / 19;
  for (std::size_t i = page * 19; i < std::min(m.lines.size(), (page + 1) * 19); ++i) said += m.lines[i] + " ";
  for (const char* word : {"Strg+Pause", "Fensters", "Mit Ja", "Mit Nein", "\"Runtime Error -128\""})
    EXPECT_NE(said.find(word), std::string::npos) << word << " in: " << said;
  for (const std::string& line : m.lines) EXPECT_EQ(line.find("Yes"), std::string::npos) << line;
}

// The safety advice comes first, on the first page the viewer shows.
TEST(ManualFile, FirstPageGivesTheSafetyAdvice) {
  const Manual m = load_manual();
  ASSERT_GE(m.lines.size(), 19u) << "SOMNARA.TXT missing in " << run_dir();
  std::string first_page;
  for (std::size_t i = 0; i < 19; ++i) first_page += m.lines[i] + "\n";
  for (const char* word : {"Epilepsie", "Fahrzeug", "Alkohol", "Medikamente", "keine Therapie"})
    EXPECT_NE(first_page.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace somnara
