#include "backends/web/web_platform.h"

#include <emscripten.h>

#include "backends/web/web_audio.h"
#include "backends/web/web_clock.h"
#include "backends/web/web_display.h"
#include "backends/web/web_input.h"

namespace somnara {
namespace {

// The page follows the run: its first question starts the fetching of
// what the run needs later (the person reads from here on), and the log of
// reads and boxes lets a test on the page see what the run is doing.
// clang-format off
EM_JS(void, web_note_read, (int point), {
  if (Module.somnaraRead) Module.somnaraRead(point);
});
// clang-format on
// clang-format off
EM_JS(void, web_note_box, (const char* text, const char* buttons, const char* caption, int answer), {
  // The services' texts are in Windows-1252.
  const decoder = new TextDecoder("windows-1252");
  const read = (p) => decoder.decode(HEAPU8.subarray(p, HEAPU8.indexOf(0, p)));
  if (Module.somnaraBox) Module.somnaraBox(read(text), read(buttons), read(caption), answer);
});
// clang-format on

class Browser final : public WebPlatform {
 public:
  Browser(int width, int height) : display_(width, height), input_(clock_, display_), audio_(clock_) {
    clock_.watch_events([this] { return input_.events_waiting(); });
  }

  Clock& clock() override { return clock_; }
  Display& display() override { return display_; }
  Input& input() override { return input_; }
  Audio& audio() override { return audio_; }

  void resized(int canvas_w, int canvas_h, double css_to_canvas) override {
    display_.resized(canvas_w, canvas_h, css_to_canvas);
  }
  void press_break() override { input_.press_break(); }

  void note_read(ReadPoint point, const Framebuffer& /*screen*/) override {
    input_.note_read(point);
    web_note_read(static_cast<int>(point));
  }
  void note_box_shown(const AlertRecord& box) override {
    web_note_box(box.text.c_str(), box.buttons.c_str(), box.caption.c_str(), 0);
  }
  void note_alert(const AlertRecord& box) override {
    web_note_box(box.text.c_str(), box.buttons.c_str(), box.caption.c_str(), box.answer);
  }

 private:
  WebClock clock_;
  WebDisplay display_;
  WebInput input_;
  WebAudio audio_;
};

}  // namespace

std::unique_ptr<WebPlatform> make_web_platform(int width, int height) {
  return std::make_unique<Browser>(width, height);
}

}  // namespace somnara
