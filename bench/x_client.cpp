#include "x_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace somnara::bench {
namespace {

// Xlib's default handler ends the process at the first protocol error; a
// grab of an area the display does not hold should just fail.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// How far to shift a pixel right so that the mask's lowest bit lands at 0.
int shift_of(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++shift;
  return shift;
}

}  // namespace

void XClient::Close::operator()(_XDisplay* d) const { XCloseDisplay(d); }

XClient::XClient() : owned_(XOpenDisplay(nullptr)), display_(owned_.get()) { XSetErrorHandler(ignore_error); }

std::optional<Framebuffer> XClient::grab(int x, int y, int width, int height) {
  if (!display_) return std::nullopt;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  const int rs = shift_of(image->red_mask), gs = shift_of(image->green_mask), bs = shift_of(image->blue_mask);
  Framebuffer fb(width, height);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const unsigned long p = XGetPixel(image, col, row);
      fb.at(col, row) =
          rgb(static_cast<int>((p & image->red_mask) >> rs), static_cast<int>((p & image->green_mask) >> gs),
              static_cast<int>((p & image->blue_mask) >> bs));
    }
  XDestroyImage(image);
  return fb;
}

bool XClient::ask_to_close(const std::string& window_id) {
  if (!display_) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = std::strtoul(window_id.c_str(), nullptr, 10);
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display_, e.xclient.window, False, NoEventMask, &e);
  XSync(display_, False);
  return sent != 0;
}

}  // namespace somnara::bench
