// The manual SOMNARA.TXT as the program shows it: read line by line with
// the line input and paged in the manual window on the test platform. Every
// page is turned with Enter; a manual without its end marker runs into the
// end-of-file failure, which ends the program as it should.
#include <cstddef>
#include <cstdint>

#include "backends/headless/headless_platform.h"
#include "closing/manual_viewer.h"
#include "main/globals.h"
#include "scratch_folder.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace {

// The test platform without its log of frames: copying the whole screen at
// every frame would take most of each run.
class UnloggedDisplay final : public somnara::Display {
 public:
  int screen_width() const override { return 640; }
  int screen_height() const override { return 480; }
  void present(const somnara::Framebuffer&) override {}
  void set_cursor_visible(bool) override {}
  bool has_focus() override { return true; }
};

class UnloggedPlatform : public somnara::HeadlessPlatform {
 public:
  somnara::Display& display() override { return display_; }

 private:
  UnloggedDisplay display_;
};

// Enter: its scan code, virtual key and character.
const somnara::Event kEnter = somnara::Event::key(28, 0x0D, 13);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace somnara;
  fuzz::write_scratch_file("SOMNARA.TXT", data, size);
  UnloggedPlatform platform;
  platform.set_box_answer(kEnter);
  platform.set_on_read([&platform](ReadPoint point, int) {
    if (point == ReadPoint::KeyGet) platform.push_now(kEnter);
  });
  ServicesScope scope(platform, platform);
  scope.services().working_dir = fuzz::scratch_folder();
  reset_globals();
  G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  try {
    P_HANDBUCH();
  } catch (const ProgramExit&) {
  }
  return 0;
}
