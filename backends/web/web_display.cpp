#include "backends/web/web_display.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace somnara {
namespace {

// The canvas's size in device pixels: the page keeps it so.
// clang-format off
EM_JS(void, web_canvas_size, (int* w, int* h, double* css_to_canvas), {
  const canvas = Module.canvas;
  HEAP32[w >> 2] = canvas.width;
  HEAP32[h >> 2] = canvas.height;
  const css = canvas.getBoundingClientRect().width;
  HEAPF64[css_to_canvas >> 3] = css > 0 ? canvas.width / css : 1;
});
// clang-format on

// clang-format off
EM_JS(void, web_clear, (), {
  const ctx = Module.canvas.getContext("2d", {alpha: false, desynchronized: true});
  Module.somnaraContext = ctx;
  ctx.fillStyle = "#000";
  ctx.fillRect(0, 0, Module.canvas.width, Module.canvas.height);
});
// clang-format on

// Puts parts of an RGBA picture of w x h pixels, placed at (left, top),
// onto the canvas: `count` rectangles of four ints (x, y, width, height)
// at `rects`. With `shrink_w` the whole picture is drawn smoothed down to
// shrink_w x shrink_h instead. The picture's ImageData is a view of the
// program's memory, made anew only when that memory moves or grows.
// clang-format off
EM_JS(void, web_put, (const void* rgba, int w, int h, int left, int top, const int* rects, int count,
                      int shrink_w, int shrink_h), {
  const canvas = Module.canvas;
  if (!Module.somnaraContext) Module.somnaraContext = canvas.getContext("2d", {alpha: false, desynchronized: true});
  const ctx = Module.somnaraContext;
  let image = Module.somnaraImage;
  if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba || image.width !== w ||
      image.height !== h) {
    image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
    Module.somnaraImage = image;
  }
  const r = rects >> 2;
  if (shrink_w == 0) {
    for (let i = 0; i < count; i++) {
      const at = r + 4 * i;
      ctx.putImageData(image, left, top, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
    }
    return;
  }
  if (!Module.somnaraShrink) Module.somnaraShrink = document.createElement("canvas");
  const full = Module.somnaraShrink;
  if (full.width != w || full.height != h) {
    full.width = w;
    full.height = h;
  }
  full.getContext("2d").putImageData(image, 0, 0);
  ctx.imageSmoothingEnabled = true;
  ctx.imageSmoothingQuality = "high";
  ctx.drawImage(full, left, top, shrink_w, shrink_h);
});
// clang-format on

// For the page's tests: a frame has just been put on the canvas.
// clang-format off
EM_JS(void, web_presented, (), {
  if (Module.somnaraPresented) Module.somnaraPresented();
});
// clang-format on

// clang-format off
EM_JS(void, web_cursor, (int visible), { Module.canvas.style.cursor = visible ? "default" : "none"; });
// clang-format on

// clang-format off
EM_JS(int, web_has_focus, (), { return document.hasFocus() && document.visibilityState == "visible"; });
// clang-format on

// The enlarger reports changes in narrow pieces (a ring's top edge comes as
// dozens of short runs side by side); the canvas takes each put at a cost
// of its own, so pieces that meet on the same rows go as one.
void join_rows(const std::vector<SDL_Rect>& pieces, std::vector<SDL_Rect>& joined) {
  joined = pieces;
  std::sort(joined.begin(), joined.end(),
            [](const SDL_Rect& a, const SDL_Rect& b) { return std::tie(a.y, a.h, a.x) < std::tie(b.y, b.h, b.x); });
  std::size_t out = 0;
  for (std::size_t i = 0; i < joined.size(); ++i) {
    SDL_Rect& last = joined[out];
    const SDL_Rect& r = joined[i];
    if (i > 0 && r.y == last.y && r.h == last.h && r.x <= last.x + last.w) {
      last.w = std::max(last.x + last.w, r.x + r.w) - last.x;
    } else if (i > 0) {
      joined[++out] = r;
    }
  }
  joined.resize(joined.empty() ? 0 : out + 1);
}

}  // namespace

WebDisplay::WebDisplay(int width, int height) : width_(width), height_(height) {}

void WebDisplay::resized(int canvas_w, int canvas_h, double css_to_canvas) {
  canvas_w_ = canvas_w;
  canvas_h_ = canvas_h;
  css_to_canvas_ = css_to_canvas;
  refit_ = true;
  // The enlarger keeps the screen as last shown; a copy of it, because it
  // starts anew at the new size.
  if (has_frame_) show(Framebuffer(enlarger_.screen()));
}

void WebDisplay::present(const Framebuffer& fb) {
  has_frame_ = true;
  show(fb);
}

void WebDisplay::show(const Framebuffer& fb) {
  if (canvas_w_ == 0) {
    web_canvas_size(&canvas_w_, &canvas_h_, &css_to_canvas_);
    refit_ = true;
  }
  if (refit_) {
    refit_ = false;
    fit_ = fit_screen(canvas_w_, canvas_h_, width_, height_, ScaleMode::sharp);
    web_clear();
    if (fit_.filter == ScaleFilter::shrink) {
      enlarger_.resize(width_, height_, width_, height_);
    } else {
      enlarger_.resize(width_, height_, fit_.width, fit_.height);
    }
    const int w = fit_.filter == ScaleFilter::shrink ? width_ : fit_.width;
    const int h = fit_.filter == ScaleFilter::shrink ? height_ : fit_.height;
    rgba_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
  }
  const std::vector<SDL_Rect>& changed = enlarger_.update(fb);
  if (changed.empty()) return;
  const bool shrink = fit_.filter == ScaleFilter::shrink;
  const int w = shrink ? width_ : fit_.width;
  const int h = shrink ? height_ : fit_.height;
  for (const SDL_Rect& r : changed) copy_rgba(r, enlarger_.pixels(), w);
  static_assert(sizeof(SDL_Rect) == 4 * sizeof(int), "the page reads the rectangles as four ints each");
  if (shrink) {
    // The whole picture is smoothed down anew.
    web_put(rgba_.data(), w, h, fit_.x, fit_.y, nullptr, 0, fit_.width, fit_.height);
  } else {
    join_rows(changed, puts_);
    web_put(rgba_.data(), w, h, fit_.x, fit_.y, reinterpret_cast<const int*>(puts_.data()),
            static_cast<int>(puts_.size()), 0, 0);
  }
  web_presented();
}

void WebDisplay::copy_rgba(const SDL_Rect& r, const Pixel* from, int from_w) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(from_w);
    for (int x = r.x; x < r.x + r.w; ++x) {
      const Pixel p = from[row + static_cast<std::size_t>(x)];
      // 0x00RRGGBB to the bytes R, G, B, 255 in memory.
      rgba_[row + static_cast<std::size_t>(x)] =
          0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
  }
}

void WebDisplay::set_cursor_visible(bool visible) { web_cursor(visible ? 1 : 0); }

bool WebDisplay::has_focus() { return web_has_focus() != 0; }

void WebDisplay::page_to_screen(double css_x, double css_y, int& x, int& y) const {
  const int px = static_cast<int>(std::floor(css_x * css_to_canvas_));
  const int py = static_cast<int>(std::floor(css_y * css_to_canvas_));
  x = window_to_screen(px, fit_.x, fit_.width, width_);
  y = window_to_screen(py, fit_.y, fit_.height, height_);
}

}  // namespace somnara
