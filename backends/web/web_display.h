// The virtual screen on the page's canvas. The canvas has as many pixels as
// the device shows in its place (the page keeps its size at the element's
// size times the device pixel ratio), and the screen is enlarged into it
// the way the desktop window does it: whole numbers exact, fractions with
// solid pixels and one blended pixel at each edge. Only what changed is
// enlarged and handed to the canvas, so the tunnel's frames cost little
// more than their rings.
#pragma once

#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <vector>

#include "backends/sdl/screen_fit.h"
#include "backends/sdl/sharp_scale.h"
#include "services/platform/display.h"

namespace somnara {

class WebDisplay final : public Display {
 public:
  WebDisplay(int width, int height);

  int screen_width() const override { return width_; }
  int screen_height() const override { return height_; }
  void present(const Framebuffer& fb) override;
  void set_cursor_visible(bool visible) override;
  bool has_focus() override;

  // The canvas got a new size (in device pixels): the next frame is shown
  // whole at the new fit.
  void resized(int canvas_w, int canvas_h, double css_to_canvas);
  // A point in the canvas's CSS pixels as a point on the virtual screen;
  // outside the screen it lies off its edges.
  void page_to_screen(double css_x, double css_y, int& x, int& y) const;

 private:
  void show(const Framebuffer& fb);
  void copy_rgba(const SDL_Rect& r, const Pixel* from, int from_w);

  int width_, height_;
  int canvas_w_ = 0, canvas_h_ = 0;
  double css_to_canvas_ = 1.0;
  bool refit_ = true;
  ScreenFit fit_;
  SharpScaler enlarger_;
  std::vector<SDL_Rect> puts_;       // the changes as handed to the canvas
  std::vector<std::uint32_t> rgba_;  // the picture handed to the canvas, bytes in R, G, B, A order
  bool has_frame_ = false;
};

}  // namespace somnara
