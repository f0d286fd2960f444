// Sample files built so that two readers of the same header would hear two
// different sounds, or so that reading the header itself is slow. Each is
// refused by the header check, or accepted with the very sound SDL's WAV
// loader decodes from it: the limits hold only for what is really decoded.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "backends/headless/headless_platform.h"
#include "backends/sdl/sdl_platform.h"
#include "services/sound/wav_header.h"
#include "support/media_files.h"
#include "support/temp_dir.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;

std::string le16(std::uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

std::string chunk(const char* fourcc, const std::string& body) {
  return fourcc + le32(static_cast<std::uint32_t>(body.size())) + body + std::string(body.size() % 2, '\0');
}

std::string fmt(int tag, int channels, std::uint32_t rate, int bits, int block, const std::string& extra = "") {
  return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(rate * block) + le16(block) + le16(bits) + extra);
}
std::string pcm16_mono() { return fmt(1, 1, 22050, 16, 2); }

std::string riff(const std::string& chunks) {
  return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}
std::string riff_sized(std::uint32_t size, const std::string& chunks) { return "RIFF" + le32(size) + "WAVE" + chunks; }

std::string data(std::size_t bytes) { return chunk("data", std::string(bytes, '\x11')); }
// A data chunk that claims more than the file goes on to hold.
std::string data_cut(std::uint32_t claimed, std::size_t held) { return "data" + le32(claimed) + std::string(held, 1); }

std::string junk(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += chunk("junk", std::string(2, '\0'));
  return s;
}

// IMA ADPCM with two bytes of extra format: the frames one block decodes to.
std::string ima(int channels, int block, int frames_per_block) {
  return fmt(0x11, channels, 8000, 4, block, le16(2) + le16(frames_per_block));
}

std::string hostile(const char* name) {
  return testing::read_file(fs::path(SOMNARA_SOURCE_DIR) / "tests" / "data" / "hostile_wav" / name);
}

struct Sound {
  int rate;
  int channels;
  int bits;
  std::int64_t frames;
};

struct HostileWav {
  const char* name;
  std::string file;
  std::optional<Sound> accepted;  // refused when empty
};

const HostileWav kCases[] = {
    // The first "fmt " says 8-bit mono at 1 Hz (what SDL decodes, hours of
    // sound), the second 16-bit stereo at 44.1 kHz (35 ms).
    {"TwoFmtChunks", hostile("two_fmt_6k.wav"), std::nullopt},
    {"TwoFmtChunksSmaller", hostile("two_fmt_3k.wav"), std::nullopt},
    // SDL uses the first "fmt "; the walk ends at the first "data", as SDL's.
    {"AFmtAfterTheDataIsNeverRead", riff(pcm16_mono() + data(400) + fmt(1, 1, 1, 8, 1)), Sound{22050, 1, 16, 200}},
    {"FmtAfterTheData", riff(data(400) + pcm16_mono()), std::nullopt},
    // A frame starts at every byte: three times as many frames as the bits
    // tell, each of them garbage.
    {"Pcm24WithOneByteBlocks", hostile("pcm24_block1.wav"), std::nullopt},
    {"Pcm24Stereo", riff(fmt(1, 2, 48000, 24, 6) + data(600)), Sound{48000, 2, 24, 100}},
    // SDL gives up after 10,000 chunks.
    {"AMillionJunkChunksBeforeFmt", riff(junk(1000000) + pcm16_mono() + data(400)), std::nullopt},
    {"TenThousandChunks", riff(junk(9998) + pcm16_mono() + data(400)), Sound{22050, 1, 16, 200}},
    {"TenThousandAndOneChunks", riff(junk(9999) + pcm16_mono() + data(400)), std::nullopt},
    // The walk stops at the RIFF size; a chunk whose header begins within it
    // is read whole; a size of zero bounds nothing.
    {"RiffSizeEndsBeforeTheData", riff_sized(4 + 24, pcm16_mono() + data(400)), std::nullopt},
    {"RiffSizeEndsInsideTheDataHeader", riff_sized(4 + 24 + 1, pcm16_mono() + data(400)), Sound{22050, 1, 16, 200}},
    {"RiffSizeZero", riff_sized(0, pcm16_mono() + data(400)), Sound{22050, 1, 16, 200}},
    {"OddChunkPadded", riff(chunk("LIST", "abc") + pcm16_mono() + data(400)), Sound{22050, 1, 16, 200}},
    // Data cut short by the end of the file: what is there is played.
    {"DataClaimsMoreThanTheFileHolds", riff(pcm16_mono() + data_cut(8000, 1001)), Sound{22050, 1, 16, 500}},
    {"DataClaimsMoreThanTheLimit", riff(pcm16_mono() + data_cut(65u << 20, 1000)), std::nullopt},
    // Once masked to 31 bits, this rate was 4000 Hz; SDL refuses it.
    {"RateAboveTwoGigahertz", riff(fmt(1, 1, 0x80000FA0u, 16, 2) + data(400)), std::nullopt},
    // IMA ADPCM counts whole blocks: the half block at the end is dropped.
    {"ImaAdpcmWithAHalfBlock", riff(ima(1, 256, 505) + data(640)), Sound{8000, 1, 4, 1010}},
    // With no count in the header, a block holds as many frames as fit.
    {"ImaAdpcmWithoutAFrameCount", riff(fmt(0x11, 1, 8000, 4, 256, le16(0) + le16(0)) + data(512)),
     Sound{8000, 1, 4, 1010}},
    // Five frames a block do not fit twelve bytes of stereo: SDL's decoder
    // stops in the first block and plays nothing.
    {"ImaAdpcmBlockTooSmallForItsFrames", riff(ima(2, 12, 5) + data(120)), std::nullopt},
};

// The sound SDL decodes, or nothing when it refuses the file.
std::optional<Sound> sdl_decodes(const fs::path& path) {
  SDL_AudioSpec spec;
  Uint8* pcm = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(path.string().c_str(), &spec, &pcm, &bytes) == nullptr) return std::nullopt;
  SDL_FreeWAV(pcm);
  return Sound{spec.freq, spec.channels, 0, bytes / (SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels)};
}

class HostileWavTest : public ::testing::TestWithParam<HostileWav> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  testing::TempDir dir_;
};

TEST_P(HostileWavTest, IsRefusedOrAcceptedAsSdlDecodesIt) {
  const HostileWav& c = GetParam();
  const fs::path wav = dir_.write("SAM/CASE.WAV", c.file);

  const auto begin = std::chrono::steady_clock::now();
  const std::optional<WavHeader> header = read_wav_header(wav.string());
  const bool accepted = header && within_sample_limits(*header);
  // A stall shows: the check reads a few kilobytes however the file is built.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
  ASSERT_EQ(accepted, c.accepted.has_value());
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(c.file.data()), c.file.size());
  EXPECT_EQ(read_wav_header(bytes), header) << "from memory";

  HeadlessPlatform headless;
  const std::optional<Micros> end = headless.audio().start_sample(wav.string(), false);
  EXPECT_EQ(end.has_value(), accepted) << "headless";
  SdlOptions o;
  o.fullscreen = false;
  const std::unique_ptr<Platform> sdl = make_sdl_platform(o);
  ASSERT_TRUE(sdl->audio().open());
  EXPECT_EQ(sdl->audio().start_sample(wav.string(), false).has_value(), accepted) << "SDL";
  if (!accepted) return;

  const Sound& want = *c.accepted;
  EXPECT_EQ(header->rate, want.rate);
  EXPECT_EQ(header->channels, want.channels);
  EXPECT_EQ(header->bits_per_sample, want.bits);
  EXPECT_EQ(header->frames(), want.frames);
  EXPECT_EQ(*end, want.frames * 1000000 / want.rate);
  const std::optional<Sound> decoded = sdl_decodes(wav);
  ASSERT_TRUE(decoded.has_value()) << SDL_GetError();
  EXPECT_EQ(decoded->rate, want.rate);
  EXPECT_EQ(decoded->channels, want.channels);
  EXPECT_EQ(decoded->frames, want.frames);
}

void PrintTo(const HostileWav& c, std::ostream* os) { *os << c.name; }
std::string case_name(const ::testing::TestParamInfo<HostileWav>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Files, HostileWavTest, ::testing::ValuesIn(kCases), case_name);

}  // namespace
}  // namespace somnara
