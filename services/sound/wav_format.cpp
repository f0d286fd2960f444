/*
 * Decides from the bytes of a "fmt " chunk whether the sound can be decoded and how many frames a
 * block yields. read_format copies the plain fields, swaps an extensible tag for the one in its
 * GUID and then judges by format. The two ADPCM helpers rely on those fields being set already and
 * work out frames_per_block themselves. After a false the header may be partly filled and must be
 * dropped.
 */
#include "services/sound/wav_format.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace somnara::wav {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kMsAdpcm = 2;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kALaw = 6;
constexpr std::uint16_t kMuLaw = 7;
constexpr std::uint16_t kImaAdpcm = 0x11;
constexpr std::uint16_t kExtensible = 0xFFFE;

// The sub-format GUID of WAVE_FORMAT_EXTENSIBLE: the format tag, then a
// fixed tail.
std::uint16_t extensible_format(const std::uint8_t* guid) {
  static constexpr std::uint8_t kTail[14] = {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113};
  const std::uint16_t tag = le16(guid);
  const bool known =
      tag == kPcm || tag == kMsAdpcm || tag == kFloat || tag == kALaw || tag == kMuLaw || tag == kImaAdpcm;
  // The 0 matches no case in read_format, so an unknown GUID ends as a refusal.
  return known && std::memcmp(guid + 2, kTail, sizeof kTail) == 0 ? tag : 0;
}

// MS ADPCM: SDL insists on the seven standard coefficient pairs first.
bool ms_adpcm_fits(WavHeader& h, std::span<const std::uint8_t> fmt, std::uint16_t tag, std::uint16_t extra) {
  static constexpr std::int16_t kPreset[14] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
  const int header_bytes = 7 * h.channels;
  if (h.channels > 2 || h.bits_per_sample != 4 || h.block_align < header_bytes || tag == kExtensible || fmt.size() < 22)
    return false;
  const std::size_t pairs = std::min<std::size_t>(le16(&fmt[20]), 256);
  // The extra bytes hold the frame count, the pair count and 4 bytes a pair: seven pairs need 32
  // of them, and a chunk of 50.
  if (fmt.size() < 22 + pairs * 4 || extra < 4 + pairs * 4 || pairs < 7) return false;
  for (std::size_t i = 0; i < 14; ++i) {
    if (static_cast<std::int16_t>(le16(&fmt[22 + i * 2])) != kPreset[i]) return false;
  }
  // The block's header already holds two samples per channel, and each byte after it two more
  // samples: a stereo block of 1024 bytes has 1010 frames here and 1012 in all.
  const int data_frames = (h.block_align - header_bytes) * 2 / h.channels;
  h.frames_per_block = le16(&fmt[18]);
  if (h.frames_per_block == 0) h.frames_per_block = data_frames + 2;
  return h.frames_per_block != 1 && data_frames >= h.frames_per_block - 2;
}

// IMA ADPCM: the block must hold the frames it claims, or SDL's decoder
// stops in the first block and decodes nothing.
bool ima_adpcm_fits(WavHeader& h, std::span<const std::uint8_t> fmt, std::uint16_t tag, std::uint16_t extra,
                    std::uint16_t valid_bits) {
  const int header_bytes = 4 * h.channels;
  if (h.bits_per_sample != 4 || h.block_align < header_bytes || h.block_align % 4 != 0) return false;
  // SDL starts from none: a header that gives no count gets the block's.
  h.frames_per_block = 0;
  if (tag == kExtensible) {
    h.frames_per_block = valid_bits;
  } else if (fmt.size() >= 20 && extra >= 2) {
    h.frames_per_block = le16(&fmt[18]);
  }
  const int data_bytes = h.block_align - header_bytes;
  if (h.frames_per_block == 0) h.frames_per_block = data_bytes * 2 / h.channels + 1;
  const int data_frames = h.frames_per_block - 1;
  // Samples come in groups of eight per channel, 4 bytes a group. A stereo block of 36 bytes has
  // 28 for data; claiming 29 frames it passes the first test, but 28 frames take four groups of 8
  // bytes, 32, so it is refused.
  return data_bytes * 2 / h.channels >= data_frames && data_bytes >= (data_frames + 7) / 8 * header_bytes;
}

}  // namespace

bool read_format(WavHeader& h, std::span<const std::uint8_t> fmt) {
  if (fmt.size() < 16) return false;
  const std::uint16_t tag = le16(&fmt[0]);
  const std::uint32_t rate = le32(&fmt[4]);
  h.format = tag;
  h.channels = le16(&fmt[2]);
  h.block_align = le16(&fmt[12]);
  h.bits_per_sample = le16(&fmt[14]);
  const std::uint16_t extra = fmt.size() >= 18 ? le16(&fmt[16]) : 0;
  std::uint16_t valid_bits = 0;
  if (tag == kExtensible) {
    if (fmt.size() < 40 || extra < 22) return false;
    valid_bits = le16(&fmt[18]);
    h.format = extensible_format(&fmt[24]);
  }
  if (h.channels == 0 || h.channels > 255 || rate == 0 || rate > INT_MAX || h.bits_per_sample == 0 ||
      h.block_align == 0)
    return false;
  h.rate = static_cast<int>(rate);
  h.frames_per_block = 1;
  switch (h.format) {
    case kPcm:
    case kFloat: {
      const int bits = h.bits_per_sample;
      const bool depth = h.format == kFloat ? bits == 32 : bits == 8 || bits == 16 || bits == 24 || bits == 32;
      // The block must divide the frame evenly: for 16-bit stereo, 32 bits, blocks of 4 and 2
      // bytes pass while 3 and 8 fail. within_sample_limits turns away the 2.
      return depth && h.channels * bits % (h.block_align * 8) == 0;
    }
    case kALaw:
    case kMuLaw:
      return h.bits_per_sample == 8 && h.block_align == h.channels;
    case kMsAdpcm:
      return ms_adpcm_fits(h, fmt, tag, extra);
    case kImaAdpcm:
      return ima_adpcm_fits(h, fmt, tag, extra, valid_bits);
    default:
      return false;
  }
}

}  // namespace somnara::wav
