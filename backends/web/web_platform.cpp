#include "backends/web/web_platform.h"

#include <emscripten.h>

#include <string>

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
  if (Module.somnaraBox)
    Module.somnaraBox(UTF8ToString(text), UTF8ToString(buttons), UTF8ToString(caption), answer);
});
// clang-format on

// The services' texts are in Windows-1252; the page's are Unicode.
std::string to_utf8(const std::string& cp1252) {
  std::string out;
  for (unsigned char c : cp1252) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0xA0) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += "\xEF\xBF\xBD";  // the few signs of 0x80-0x9F are not in the program's texts
    }
  }
  return out;
}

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
    web_note_box(to_utf8(box.text).c_str(), to_utf8(box.buttons).c_str(), to_utf8(box.caption).c_str(), 0);
  }
  void note_alert(const AlertRecord& box) override {
    web_note_box(to_utf8(box.text).c_str(), to_utf8(box.buttons).c_str(), to_utf8(box.caption).c_str(), box.answer);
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
