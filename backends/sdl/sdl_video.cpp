#include "backends/sdl/sdl_video.h"

#include <SDL2/SDL_hints.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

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
  // On X11 the window's surface goes to the server in shared memory, and
  // only the parts that changed; SDL's other choice there draws the whole
  // window through OpenGL each frame, which without graphics hardware costs
  // several milliseconds. The environment variable of the same hint still
  // decides where it is set.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window_.get()) == nullptr) fail("cannot draw into the window");
  fit_scale();
  show_last();
}

// Chooses where and how large the screen is shown in the window as it is
// now, and makes the enlarged (or shrunk) screen anew when that changed.
void SdlVideo::fit_scale() {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
  const ScreenFit fit = fit_screen(w, h, width_, height_, mode_);
  const bool same = fit.width == fit_.width && fit.height == fit_.height && fit.filter == fit_.filter;
  fit_ = fit;
  if (same) return;
  const Framebuffer kept = shrunk_ != nullptr ? last_ : enlarger_.screen();
  enlarged_.reset();
  shrunk_.reset();
  if (fit_.filter == ScaleFilter::shrink) {
    shrunk_.reset(SDL_CreateRGBSurfaceWithFormat(0, fit_.width, fit_.height, 32, SDL_PIXELFORMAT_RGB888));
    if (shrunk_ == nullptr) fail("cannot make the shrunk screen");
  } else {
    enlarger_.resize(width_, height_, fit_.width, fit_.height);
    enlarged_.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(enlarger_.pixels()), fit_.width, fit_.height,
                                                       32, enlarger_.pitch(), SDL_PIXELFORMAT_RGB888));
    if (enlarged_ == nullptr) fail("cannot make the enlarged screen");
  }
  if (has_frame_ && kept.width == width_ && kept.height == height_) scale(kept);
}

// Brings the enlarged (or shrunk) screen up to date with a frame and notes
// which parts of it changed.
void SdlVideo::scale(const Framebuffer& frame) {
  if (shrunk_ != nullptr) {
    last_ = frame;
    const SdlSurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(
        last_.pixels.data(), width_, height_, 32, width_ * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGB888));
    if (view != nullptr) SDL_SoftStretchLinear(view.get(), nullptr, shrunk_.get(), nullptr);
    changes_.push_back({0, 0, fit_.width, fit_.height});
  } else {
    const std::vector<SDL_Rect>& changed = enlarger_.update(frame);
    changes_.insert(changes_.end(), changed.begin(), changed.end());
  }
}

// Hands the changed parts of the screen to the window.
void SdlVideo::show_changes() {
  SDL_Surface* window = SDL_GetWindowSurface(window_.get());
  SDL_Surface* source = shrunk_ != nullptr ? shrunk_.get() : enlarged_.get();
  if (window == nullptr || source == nullptr || changes_.empty()) {
    changes_.clear();
    return;
  }
  for (SDL_Rect& part : changes_) {
    SDL_Rect to{fit_.x + part.x, fit_.y + part.y, part.w, part.h};
    SDL_BlitSurface(source, &part, window, &to);
    part = to;
  }
  SDL_UpdateWindowSurfaceRects(window_.get(), changes_.data(), static_cast<int>(changes_.size()));
  changes_.clear();
}

// Draws the whole window anew: the bars and the screen.
void SdlVideo::show_last() {
  changes_.clear();
  SDL_Surface* window = SDL_GetWindowSurface(window_.get());
  if (window == nullptr) return;
  SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
  SDL_Surface* source = shrunk_ != nullptr ? shrunk_.get() : enlarged_.get();
  if (has_frame_ && source != nullptr) {
    SDL_Rect to{fit_.x, fit_.y, fit_.width, fit_.height};
    SDL_BlitSurface(source, nullptr, window, &to);
  }
  window->userdata = this;
  SDL_UpdateWindowSurface(window_.get());
}

void SdlVideo::window_to_screen_point(int& x, int& y) const {
  x = window_to_screen(x, fit_.x, fit_.width, width_);
  y = window_to_screen(y, fit_.y, fit_.height, height_);
}

void SdlVideo::present(const Framebuffer& fb) {
  if (fb.width != width_ || fb.height != height_) {
    width_ = fb.width;
    height_ = fb.height;
    fit_ = {};           // made anew for the new size
    has_frame_ = false;  // the last frame no longer fits
    fit_scale();
  }
  // SDL makes the window a new surface whenever the window's size or its
  // full-screen state changed, before that event is handled here; the new
  // one holds nothing yet, so everything is drawn anew. It may lie where the
  // old one lay and be as large, so the surfaces drawn whole carry a mark
  // (their user data, which SDL leaves alone) instead.
  const SDL_Surface* now = SDL_GetWindowSurface(window_.get());
  const bool fresh = now == nullptr || now->userdata != this;
  if (fresh) fit_scale();
  scale(fb);
  has_frame_ = true;
  if (fresh) {
    show_last();
  } else {
    show_changes();
  }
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
