#include "command/program_run.h"

#include <optional>
#include <stdexcept>

#include "common/typical_run.h"
#include "main/program.h"

namespace somnara::photosensitivity {
namespace {

constexpr Micros kMicrosPerSecond = 1000000;

double seconds(Micros t) { return static_cast<double>(t) / static_cast<double>(kMicrosPerSecond); }

void copy_pixels(const Framebuffer& fb, RgbFrame& frame) {
  if (frame.width != fb.width || frame.height != fb.height) frame = RgbFrame(fb.width, fb.height);
  std::uint8_t* out = frame.rgb.data();
  for (const Pixel p : fb.pixels) {
    *out++ = static_cast<std::uint8_t>(p >> 16);
    *out++ = static_cast<std::uint8_t>(p >> 8);
    *out++ = static_cast<std::uint8_t>(p);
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
  // Nobody answers a page the moment it appears: a brisk reader takes two
  // seconds, and pages changing faster would flash where a person never sees it.
  platform.set_answer_delay(2 * kMicrosPerSecond);

  // A frame goes to the analyser once the next one comes later than it:
  // two frames shown at the same moment are one picture, the later one.
  RgbFrame pending;
  std::optional<Micros> pending_at;
  ProgramRun run;
  platform.on_present = [&](Micros t, const Framebuffer& fb) {
    if (pending_at && *pending_at < t) analyser.add_frame(pending, seconds(*pending_at));
    copy_pixels(fb, pending);
    pending_at = t;
    ++run.frames_shown;
  };
  RunOptions options;
  options.flash = request.flash && !request.gentle;
  options.gentle = request.gentle;
  run.exit_code = run_program(platform, data, platform, options);
  run.seconds = seconds(platform.now());
  if (pending_at) analyser.add_frame(pending, seconds(*pending_at));
  return run;
}

}  // namespace somnara::photosensitivity
