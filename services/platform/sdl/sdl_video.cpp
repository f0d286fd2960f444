#include "services/platform/sdl/sdl_video.h"

#include <SDL2/SDL_hints.h>
#include <SDL2/SDL_mouse.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace somnara {
namespace {

[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

// The largest whole multiple of the virtual screen that fits the desktop's
// usable area, at least 1.
void default_window_size(int width, int height, int& w, int& h) {
  SDL_Rect usable{0, 0, width, height};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = std::max(1, std::min(usable.w / width, usable.h / height));
  w = width * scale;
  h = height * scale;
}

// The bounds of a display, or `fallback` when SDL cannot tell them.
SDL_Rect display_bounds(int display, SDL_Rect fallback) {
  SDL_Rect bounds{};
  return SDL_GetDisplayBounds(std::max(0, display), &bounds) == 0 ? bounds : fallback;
}

}  // namespace

SdlVideo::SdlVideo(const SdlOptions& options)
    : windowed_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.window_width, options.window_height},
      width_(options.width),
      height_(options.height),
      mode_(options.scale) {
  if (windowed_.w <= 0 || windowed_.h <= 0) default_window_size(width_, height_, windowed_.w, windowed_.h);
  if (options.fullscreen) {
    // Made as large as the display, so that it covers it even where no
    // window manager carries out the full-screen request.
    const SDL_Rect display = display_bounds(0, {0, 0, windowed_.w, windowed_.h});
    window_.reset(SDL_CreateWindow("Somnara", display.x, display.y, display.w, display.h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_FULLSCREEN_DESKTOP));
  } else {
    window_.reset(
        SDL_CreateWindow("Somnara", windowed_.x, windowed_.y, windowed_.w, windowed_.h, SDL_WINDOW_RESIZABLE));
  }
  if (window_ == nullptr) fail("cannot open the window");
  // No vsync: the program keeps its own 60 Hz cadence.
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (renderer_ == nullptr) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (renderer_ == nullptr) fail("cannot draw into the window");
  make_texture(width_, height_);
  fit_scale();
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderPresent(renderer_.get());
}

void SdlVideo::make_texture(int width, int height) {
  texture_.reset();
  width_ = width;
  height_ = height;
  texture_.reset(
      SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height));
  if (texture_ == nullptr) fail("cannot make the screen texture");
}

void SdlVideo::fit_scale() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  const ScreenFit fit = fit_screen(w, h, width_, height_, mode_);
  const bool same = fit.width == fit_.width && fit.height == fit_.height && fit.filter == fit_.filter;
  fit_ = fit;
  if (same) return;
  const Framebuffer kept = shown();
  sharp_texture_.reset();
  if (fit_.filter == ScaleFilter::sharp) {
    // Drawn one to one: the enlarging is done already.
    sharp_texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                           fit_.width, fit_.height));
    if (sharp_texture_ == nullptr) fail("cannot make the enlarged screen texture");
    sharp_.resize(width_, height_, fit_.width, fit_.height);
  }
  SDL_SetTextureScaleMode(texture_.get(),
                          fit_.filter == ScaleFilter::shrink ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (has_frame_) upload(kept);
}

const Framebuffer& SdlVideo::shown() const { return sharp_texture_ != nullptr ? sharp_.screen() : last_; }

// Hands a frame to the texture that shows it.
void SdlVideo::upload(const Framebuffer& frame) {
  if (sharp_texture_ != nullptr) {
    // Only what changed goes to the texture.
    for (const SDL_Rect& changed : sharp_.update(frame)) {
      const std::size_t first = static_cast<std::size_t>(changed.y) * static_cast<std::size_t>(fit_.width) +
                                static_cast<std::size_t>(changed.x);
      SDL_UpdateTexture(sharp_texture_.get(), &changed, sharp_.pixels() + first, sharp_.pitch());
    }
  } else {
    SDL_UpdateTexture(texture_.get(), nullptr, frame.pixels.data(), frame.width * static_cast<int>(sizeof(Pixel)));
    last_ = frame;
  }
}

void SdlVideo::show_last() {
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  if (has_frame_) {
    const SDL_Rect where{fit_.x, fit_.y, fit_.width, fit_.height};
    SDL_RenderCopy(renderer_.get(), sharp_texture_ != nullptr ? sharp_texture_.get() : texture_.get(), nullptr, &where);
  }
  SDL_RenderPresent(renderer_.get());
}

void SdlVideo::window_to_screen_point(int& x, int& y) const {
  x = window_to_screen(x, fit_.x, fit_.width, width_);
  y = window_to_screen(y, fit_.y, fit_.height, height_);
}

void SdlVideo::present(const Framebuffer& fb) {
  if (fb.width != width_ || fb.height != height_) {
    make_texture(fb.width, fb.height);
    fit_ = {};           // made anew for the new size
    has_frame_ = false;  // the last frame no longer fits
    fit_scale();
  }
  upload(fb);
  has_frame_ = true;
  show_last();
}

void SdlVideo::on_window_event(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      fit_scale();
      show_last();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      show_last();
      break;
    default:
      break;
  }
}

void SdlVideo::toggle_fullscreen() {
  if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0) {
    SDL_SetWindowFullscreen(window_.get(), 0);
    SDL_SetWindowSize(window_.get(), windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
  } else {
    SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_.get(), &windowed_.w, &windowed_.h);
    // Without a window manager nobody carries out the full-screen request:
    // the window covers the display by itself first. SDL leaves the
    // window's geometry alone once it is full screen, hence the order.
    const SDL_Rect display = display_bounds(SDL_GetWindowDisplayIndex(window_.get()), windowed_);
    SDL_SetWindowPosition(window_.get(), display.x, display.y);
    SDL_SetWindowSize(window_.get(), display.w, display.h);
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  fit_scale();
  show_last();
}

void SdlVideo::set_cursor_visible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool SdlVideo::has_focus() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS) != 0; }

}  // namespace somnara
