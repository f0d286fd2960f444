#include "command/program_run.h"

#include <bit>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "common/typical_run.h"
#include "main/program.h"

namespace somnara::photosensitivity {
namespace {

void copy_pixels(const Framebuffer& fb, RgbFrame& frame) {
  if (frame.width != fb.width || frame.height != fb.height) frame = RgbFrame(fb.width, fb.height);
  // A pixel is 0x00RRGGBB: on a little-endian machine it goes out as one
  // four-byte store of R, G, B and a byte the next pixel overwrites.
  const Pixel* in = fb.pixels.data();
  std::uint8_t* out = frame.rgb.data();
  const std::size_t n = fb.pixels.size();
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 1 < n; ++i) {
      const std::uint32_t rgb = ((in[i] >> 16) & 0xFF) | (in[i] & 0xFF00) | ((in[i] & 0xFF) << 16);
      std::memcpy(out + 3 * i, &rgb, 4);
    }
  }
  for (; i < n; ++i) {
    out[3 * i] = static_cast<std::uint8_t>(in[i] >> 16);
    out[3 * i + 1] = static_cast<std::uint8_t>(in[i] >> 8);
    out[3 * i + 2] = static_cast<std::uint8_t>(in[i]);
  }
}

}  // namespace

ProgramRun judge_program_run(const Request& request, Analyser& analyser) {
  const std::filesystem::path data = request.data ? *request.data : std::filesystem::path(SOMNARA_RUN_DIR);
  if (!std::filesystem::exists(data / "BILD" / "ZODIZEVE.BMP")) {
    throw std::runtime_error("no data files of the program in " + data.string() + " (--data DIR)");
  }
  HeadlessPlatform platform(request.width, request.width * 3 / 4);
  script_typical_run(platform, request.level);

  // A frame goes to the analyser once the next one comes later than it:
  // two frames shown at the same moment are one picture, the later one.
  RgbFrame pending;
  std::optional<Micros> pending_at;
  ProgramRun run;
  platform.on_present = [&](Micros t, const Framebuffer& fb) {
    if (pending_at && *pending_at < t) analyser.add_frame(pending, static_cast<double>(*pending_at) / 1e6);
    copy_pixels(fb, pending);
    pending_at = t;
    ++run.frames_shown;
  };
  RunOptions options;
  options.flash = request.flash && !request.gentle;
  options.gentle = request.gentle;
  run.exit_code = run_program(platform, data, platform, options);
  run.seconds = static_cast<double>(platform.now()) / 1e6;
  if (pending_at) analyser.add_frame(pending, static_cast<double>(*pending_at) / 1e6);
  return run;
}

}  // namespace somnara::photosensitivity
