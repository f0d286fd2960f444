#include "support/run_files.h"

#include <stdexcept>

namespace somnara::testing {

void write_bmp(const TempDir& dir, const std::string& relative, int width, int height,
               const std::function<Pixel(int x, int y)>& colour) {
  const int row_bytes = (width * 3 + 3) / 4 * 4;
  const auto data_size = static_cast<std::uint32_t>(row_bytes * height);
  std::string b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 255));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<char>(v & 255));
    b.push_back(static_cast<char>(v >> 8));
  };
  b += "BM";
  u32(54 + data_size);
  u32(0);
  u32(54);
  u32(40);
  u32(static_cast<std::uint32_t>(width));
  u32(static_cast<std::uint32_t>(height));
  u16(1);
  u16(24);
  u32(0);
  u32(data_size);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  for (int y = height - 1; y >= 0; --y) {  // bottom-up
    std::string row;
    for (int x = 0; x < width; ++x) {
      const Pixel p = colour(x, y);
      row.push_back(static_cast<char>(p & 255));
      row.push_back(static_cast<char>((p >> 8) & 255));
      row.push_back(static_cast<char>((p >> 16) & 255));
    }
    row.resize(static_cast<std::size_t>(row_bytes), '\0');
    b += row;
  }
  dir.write(relative, b);
}

const std::vector<SampleFile>& run_samples() {
  static const std::vector<SampleFile> samples = {
      {"SAM/WILLKOM.WAV", 3000}, {"SAM/SOUND2.WAV", 4000},  {"SAM/SOUND5.WAV", 4000},
      {"SAM/muede.WAV", 2500},   {"SAM/festmus.WAV", 2500}, {"SAM/schlafe.WAV", 2500},
      {"SAM/sinken.WAV", 2500},  {"SAM/beidrei.WAV", 2500}, {"SAM/ssomna.WAV", 2500},
      {"SAM/1.WAV", 1000},       {"SAM/2.WAV", 1000},       {"SAM/3.WAV", 1000},
      {"SAM/augzu.WAV", 2000},   {"SAM/besser.WAV", 2000},  {"SAM/moment.WAV", 3000},
      {"SAM/augauf.WAV", 1500},  {"SAM/kopf.WAV", 2000},    {"SAM/koerper.WAV", 2000},
      {"SAM/wach.WAV", 2000},    {"SAM/SHOW.WAV", 5000},    {"SAM/ADE.WAV", 3000},
  };
  return samples;
}

int sample_ms(const std::string& relative) {
  for (const SampleFile& s : run_samples())
    if (s.relative == relative) return s.milliseconds;
  throw std::invalid_argument("no such sample: " + relative);
}

Pixel portrait_colour(int x, int y) {
  // A round face on a blue ground: easy to tell from the page around it.
  const int dx = x - kPortraitWidth / 2, dy = y - kPortraitHeight / 2 + 10;
  if (dx * dx * 4 + dy * dy * 2 < 60 * 60 * 2) return rgb(230, 190, 150);
  return rgb(40, 60, 140 + y / 4);
}

void write_pictures(const TempDir& dir, bool with_portrait) {
  write_bmp(dir, "BILD/ZODIZEVE.BMP", 285, 163, [](int x, int y) {
    const bool edge = x < 4 || y < 4 || x >= 281 || y >= 159;
    return edge ? rgb(255, 255, 0) : rgb(20, 20, 90 + (x + y) % 64);
  });
  write_bmp(dir, "BILD/SOMNARA.BMP", 416, 131, [](int x, int y) {
    return rgb(60 + x * 150 / 416, 30, 80 + y);
  });
  if (with_portrait) write_bmp(dir, "BILD/KALMERDI.BMP", kPortraitWidth, kPortraitHeight, portrait_colour);
}

void write_samples(const TempDir& dir) {
  for (const SampleFile& s : run_samples()) dir.write_wav(s.relative, s.milliseconds);
}

}  // namespace somnara::testing
