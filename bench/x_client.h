// The X display through a connection of the benchmark's own: a part of the
// display read in a millisecond or two (xwd takes tens), and the close
// request a window manager sends when the person closes a window.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/screen/framebuffer.h"

struct _XDisplay;  // Xlib's connection, kept out of the program's names

namespace somnara::bench {

class XClient {
 public:
  XClient();  // the display $DISPLAY names
  bool connected() const { return display_ != nullptr; }
  // The pixels of the display's area at (x, y), `width` x `height`;
  // nullopt when the server refuses (the area leaves the display).
  std::optional<Framebuffer> grab(int x, int y, int width, int height);
  // WM_DELETE_WINDOW to the window with this id (decimal, as xdotool
  // prints it), as the close button or Alt+F4 sends it; returns once the
  // server has it.
  bool ask_to_close(const std::string& window_id);

 private:
  struct Close {
    void operator()(_XDisplay* d) const;
  };
  std::unique_ptr<_XDisplay, Close> owned_;
  _XDisplay* display_ = nullptr;
};

}  // namespace somnara::bench
