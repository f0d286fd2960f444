// The real window: the virtual screen drawn into it with its shape kept
// (black bars), sharp pixels, whole-number steps where they fit.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_render.h>
#include <SDL2/SDL_video.h>

#include "services/platform/sdl/sdl_platform.h"
#include "services/platform/sdl/sdl_ptrs.h"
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

 private:
  void make_texture(int width, int height);
  void fit_scale();
  void show_last();

  // Declared in the order they are made: each goes before what it needs.
  SdlWindowPtr window_;
  SdlRendererPtr renderer_;
  SdlTexturePtr texture_;
  SDL_Rect windowed_;   // where the window goes when it leaves full screen
  int width_, height_;  // the virtual screen
  bool has_frame_ = false;
};

}  // namespace somnara
