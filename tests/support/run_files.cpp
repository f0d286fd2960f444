/*
 * Supplies the data folder of a test run: sounds of known length, pictures and the manual text.
 * The pictures come in two sets, a shaded one for looking at and a flat one whose named colours
 * can be found by a single pixel. Both sets use the same file names, so the later call overwrites
 * the earlier.
 */
#include "support/run_files.h"

#include <filesystem>
#include <stdexcept>

#include "support/media_files.h"

namespace somnara::testing {

const std::vector<SampleFile>& run_samples() {
  // Built once on the first call; the returned reference stays valid for the rest of the program.
  static const std::vector<SampleFile> samples = {
      {"SAM/WILLKOM.WAV", 3000}, {"SAM/SOUND2.WAV", 4000},  {"SAM/SOUND5.WAV", 4000}, {"SAM/muede.WAV", 2500},
      {"SAM/festmus.WAV", 2500}, {"SAM/schlafe.WAV", 2500}, {"SAM/sinken.WAV", 2500}, {"SAM/beidrei.WAV", 2500},
      {"SAM/ssomna.WAV", 2500},  {"SAM/1.WAV", 1000},       {"SAM/2.WAV", 1000},      {"SAM/3.WAV", 1000},
      {"SAM/augzu.WAV", 2000},   {"SAM/besser.WAV", 2000},  {"SAM/moment.WAV", 3000}, {"SAM/augauf.WAV", 1500},
      {"SAM/kopf.WAV", 2000},    {"SAM/koerper.WAV", 2000}, {"SAM/wach.WAV", 2000},   {"SAM/SHOW.WAV", 5000},
      {"SAM/ADE.WAV", 3000},
  };
  return samples;
}

const std::vector<SampleFile>& start_and_end_samples() {
  static const std::vector<SampleFile> samples = {
      {"SAM/WILLKOM.WAV", kWelcomeMs},
      {"SAM/SOUND2.WAV", kMusicMs},
      {"SAM/sound5.WAV", kLevelMusicMs},
      {"SAM/ADE.WAV", kFarewellMs},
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
  // An upright ellipse, since dx weighs twice as much as dy: 4 * dx * dx stays below 7200 up to 42
  // pixels to either side, 2 * dy * dy up to 59 above and below. Its centre lies 10 pixels above
  // the middle.
  if (dx * dx * 4 + dy * dy * 2 < 60 * 60 * 2) return rgb(230, 190, 150);
  return rgb(40, 60, 140 + y / 4);
}

void write_pictures(const TempDir& dir, bool with_portrait) {
  write_bmp(dir.path() / "BILD/ZODIZEVE.BMP", picture(285, 163, [](int x, int y) {
              // A yellow frame 4 pixels wide, as 281 is 285 - 4 and 159 is 163 - 4. Inside, blue
              // runs from 90 to 153 and starts again every 64 diagonals.
              const bool edge = x < 4 || y < 4 || x >= 281 || y >= 159;
              return edge ? rgb(255, 255, 0) : rgb(20, 20, 90 + (x + y) % 64);
            }));
  write_bmp(dir.path() / "BILD/SOMNARA.BMP",
            picture(416, 131, [](int x, int y) { return rgb(60 + x * 150 / 416, 30, 80 + y); }));
  // Only skips the writing; a portrait already in the folder stays there.
  if (with_portrait)
    write_bmp(dir.path() / "BILD/KALMERDI.BMP", picture(kPortraitWidth, kPortraitHeight, portrait_colour));
}

void write_flat_pictures(const TempDir& dir) {
  Framebuffer logo(285, 163, rgb(250, 200, 40));
  // Leaves the 4-pixel border of the first colour, because 4 + 277 = 281 of 285 columns.
  fill(logo, Rect::xywh(4, 4, 277, 155), kLogoColour);
  fill(logo, Rect::xywh(40, 60, 205, 40), rgb(240, 240, 240));
  write_bmp(dir.path() / "BILD" / "ZODIZEVE.BMP", logo);
  Framebuffer title(416, 131, kTitleColour);
  // The first and last rows, 0 and 130, get colours of their own, so a test can tell the title's
  // upper edge from its lower one.
  fill(title, Rect::xywh(0, 0, 416, 1), kTitleTopColour);
  fill(title, Rect::xywh(0, 130, 416, 1), kTitleBottomColour);
  // Seven blocks 40 wide with gaps of 16; the last covers columns 356 to 395, leaving 20 free as
  // on the left.
  for (int i = 0; i < 7; ++i) fill(title, Rect::xywh(20 + 56 * i, 40, 40, 50), rgb(230, 200, 240));
  write_bmp(dir.path() / "BILD" / "SOMNARA.BMP", title);
  write_bmp(dir.path() / "BILD" / "KALMERDI.BMP", Framebuffer(120, 160, kPortraitColour));
}

void write_manual(const TempDir& dir, const std::vector<std::string>& lines) {
  std::string text;
  // Every line ends in CR LF, the last one too; no lines give an empty file.
  for (const std::string& l : lines) text += l + "\r\n";
  dir.write("SOMNARA.TXT", text);
}

std::string dos_name(const HeadlessPlatform::SampleRecord& r) {
  const std::filesystem::path p(r.path);
  // Keeps only the last folder and the file name: /tmp/run/SAM/muede.WAV becomes SAM\muede.WAV.
  return p.parent_path().filename().string() + "\\" + p.filename().string();
}

void write_samples(const TempDir& dir, const std::vector<SampleFile>& samples) {
  for (const SampleFile& s : samples) dir.write_wav(s.relative, s.milliseconds);
}

}  // namespace somnara::testing
