// The headless machine's screen: it keeps the last frame shown and logs
// when each was shown.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "services/platform/clock.h"
#include "services/platform/display.h"

namespace somnara {

class HeadlessDisplay final : public Display {
 public:
  HeadlessDisplay(Clock& clock, int width, int height) : clock_(clock), width_(width), height_(height) {}

  struct FrameRecord {
    Micros time = 0;
  };
  // Called with every frame shown, e.g. to keep copies.
  using PresentHook = std::function<void(Micros, const Framebuffer&)>;

  const std::vector<FrameRecord>& frames() const { return frames_; }
  const Framebuffer& last_frame() const { return last_frame_; }
  bool cursor_visible() const { return cursor_visible_; }
  const PresentHook& on_present() const { return on_present_; }
  void set_on_present(PresentHook hook) { on_present_ = std::move(hook); }
  void set_focus(bool focus) { focus_ = focus; }

  int screen_width() const override { return width_; }
  int screen_height() const override { return height_; }
  void present(const Framebuffer& fb) override;
  void set_cursor_visible(bool visible) override { cursor_visible_ = visible; }
  bool has_focus() override { return focus_; }

 private:
  Clock& clock_;
  int width_, height_;
  bool focus_ = true;
  bool cursor_visible_ = true;
  std::vector<FrameRecord> frames_;
  Framebuffer last_frame_;
  PresentHook on_present_;
};

}  // namespace somnara
