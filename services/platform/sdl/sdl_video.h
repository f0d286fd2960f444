// The real window: the virtual screen drawn into it with its shape kept
// (black bars), sharp pixels, whole-number steps where they fit or where the
// scale mode asks for them.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_render.h>
#include <SDL2/SDL_video.h>

#include "services/platform/sdl/screen_fit.h"
#include "services/platform/sdl/sdl_platform.h"
#include "services/platform/sdl/sdl_ptrs.h"
#include "services/platform/sdl/sharp_scale.h"
#include "services/screen/framebuffer.h"

namespace somnara {

class SdlVideo {
 public:
  // Throws std::runtime_error when the window or its renderer cannot be made.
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
  void make_texture(int width, int height);
  void fit_scale();
  void show_last();
  void upload(const Framebuffer& frame);
  const Framebuffer& shown() const;

  // Declared in the order they are made: each goes before what it needs.
  SdlWindowPtr window_;
  SdlRendererPtr renderer_;
  SdlTexturePtr texture_;
  SdlTexturePtr sharp_texture_;  // the enlarged screen, when enlarged by a fraction
  SharpScaler sharp_;
  Framebuffer last_;    // the frame shown when not enlarged by a fraction (the scaler keeps it then)
  SDL_Rect windowed_;   // where the window goes when it leaves full screen
  int width_, height_;  // the virtual screen
  ScaleMode mode_;
  ScreenFit fit_;
  bool has_frame_ = false;
};

}  // namespace somnara
