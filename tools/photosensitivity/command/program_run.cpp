#include "command/program_run.h"

#include <bit>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "command/background_judge.h"
#include "common/typical_run.h"
#include "main/program.h"

namespace somnara::photosensitivity {
namespace {

constexpr Micros kMicrosPerSecond = 1000000;

double seconds(Micros t) { return static_cast<double>(t) / static_cast<double>(kMicrosPerSecond); }

void copy_pixels(const Framebuffer& fb, RgbFrame& frame) {
  if (frame.width != fb.width || frame.height != fb.height) frame = RgbFrame(fb.width, fb.height);
  // A pixel is 0x00RRGGBB: on a little-endian machine eight of them go out
  // as three eight-byte stores, a third fewer instructions than byte by
  // byte; and only where they changed, as the other thread has just read
  // the frame (a store would take the memory from it first).
  const Pixel* in = fb.pixels.data();
  std::uint8_t* out = frame.rgb.data();
  const std::size_t n = fb.pixels.size();
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    auto rgb = [&](std::size_t at) -> std::uint64_t {
      return ((in[at] >> 16) & 0xFF) | (in[at] & 0xFF00) | ((in[at] & 0xFF) << 16);
    };
    for (; i + 8 <= n; i += 8) {
      const std::uint64_t words[3] = {rgb(i) | rgb(i + 1) << 24 | rgb(i + 2) << 48,
                                      rgb(i + 2) >> 16 | rgb(i + 3) << 8 | rgb(i + 4) << 32 | rgb(i + 5) << 56,
                                      rgb(i + 5) >> 8 | rgb(i + 6) << 16 | rgb(i + 7) << 40};
      if (std::memcmp(out + 3 * i, words, sizeof words) != 0) std::memcpy(out + 3 * i, words, sizeof words);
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
  // Nobody answers a page the moment it appears: a brisk reader takes two
  // seconds, and pages changing faster would flash where a person never sees it.
  platform.set_answer_delay(2 * kMicrosPerSecond);

  // A frame goes to the analyser once the next one comes later than it:
  // two frames shown at the same moment are one picture, the later one.
  BackgroundJudge judge(analyser);
  RgbFrame pending;
  std::optional<Micros> pending_at;
  ProgramRun run;
  platform.set_on_present([&](Micros t, const Framebuffer& fb) {
    if (pending_at && *pending_at < t) judge.add(pending, seconds(*pending_at));
    copy_pixels(fb, pending);
    pending_at = t;
    ++run.frames_shown;
  });
  RunOptions options;
  options.flash = request.flash && !request.gentle;
  options.gentle = request.gentle;
  run.exit_code = run_program(platform, data, platform, options);
  run.seconds = seconds(platform.now());
  if (pending_at) judge.add(pending, seconds(*pending_at));
  judge.finish();
  return run;
}

}  // namespace somnara::photosensitivity
