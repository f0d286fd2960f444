// The real window: the virtual screen drawn into it with its shape kept
// (black bars), sharp pixels, whole-number steps where they fit or where the
// scale mode asks for them.
//
// The enlarged screen is made on the processor, and only the parts of it
// that changed are handed to the window's own surface (shared memory on
// X11), so that a frame in which one ring of the tunnel changes costs little
// more than that ring, whatever the window's size. Where there is no X11
// (Wayland, the console), SDL shows the surface through a texture itself.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <vector>

#include "backends/sdl/screen_fit.h"
#include "backends/sdl/sdl_platform.h"
#include "backends/sdl/sdl_ptrs.h"
#include "backends/sdl/sharp_scale.h"
#include "services/screen/framebuffer.h"

namespace somnara {

class SdlVideo {
 public:
  // Throws std::runtime_error when the window or its surface cannot be made.
  explicit SdlVideo(const SdlOptions& options);

  void present(const Framebuffer& fb);
  // Shows the last frame again after the window was uncovered or resized.
  void on_window_event(const SDL_WindowEvent& e);
  void toggle_fullscreen();
  void set_cursor_visible(bool visible);
  bool has_focus() const;
  // Turns a mouse position in the window into one on the virtual screen.
  void window_to_screen_point(int& x, int& y) const;

 private:
  void fit_scale();
  void scale(const Framebuffer& frame);
  void show_last();
  void show_changes();

  SdlWindowPtr window_;
  SharpScaler enlarger_;           // the screen at the window's size, when not smaller
  SdlSurfacePtr enlarged_;         // a view of the enlarger's pixels
  SdlSurfacePtr shrunk_;           // the screen made smaller, when the window is
  Framebuffer last_;               // the frame shown, when made smaller (the enlarger keeps it otherwise)
  std::vector<SDL_Rect> changes_;  // parts of the window to show anew
  SDL_Rect windowed_;              // where the window goes when it leaves full screen
  int width_, height_;             // the virtual screen
  ScaleMode mode_;
  ScreenFit fit_;
  bool has_frame_ = false;
};

}  // namespace somnara
