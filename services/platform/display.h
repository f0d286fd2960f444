// Where the virtual screen is shown, and the mouse pointer over it.
#pragma once

#include "services/screen/framebuffer.h"

namespace somnara {

class Display {
 public:
  virtual ~Display() = default;

  // The virtual screen's size.
  virtual int screen_width() const = 0;
  virtual int screen_height() const = 0;
  // Shows the frame. Called at most once per 60 Hz frame by the pacer.
  virtual void present(const Framebuffer& fb) = 0;
  virtual void set_cursor_visible(bool visible) = 0;
  // Whether the keyboard's input goes to the program's window.
  virtual bool has_focus() = 0;
};

}  // namespace somnara
