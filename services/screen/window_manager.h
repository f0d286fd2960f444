// The numbered windows on the one screen: their frames, their stacking order,
// their drawing state and which of their pixels are visible. Windows keep no
// copy of their contents: everything lives in the screen buffer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/screen/framebuffer.h"
#include "services/screen/geometry.h"
#include "services/screen/pacer.h"

namespace somnara {

constexpr int kMaxWindows = 32;

// Window style bits that change the frame.
enum WindowFlags : std::int32_t {
  kVScroll = 1 | 2,
  kHScroll = 4 | 8,
  kTitleBar = 16,
  kSystemMenu = 32,
  kMinimiseBox = 64,
  kMaximiseBox = 128,
  kSizingBorder = 512,
};

struct DrawState {
  int fg = 0;          // colour number of lines, outlines and text
  int bg = 15;         // colour number behind text, set pattern bits
  int fill = 0;        // fill number
  Pixel fill_ink = 0;  // foreground when the fill was chosen: fills from 43 on keep it
  int mode = 13;       // raster operation, 1 to 16
  std::array<Pixel, 256> colours{};
  int cursor_x = 0, cursor_y = 0;  // print cursor, client pixels
};

struct Window {
  int number = 0;
  std::int32_t flags = 0;
  Rect outer;   // screen pixels
  Rect client;  // screen pixels
  DrawState state;
  std::vector<Rect> pending_clear;  // uncovered, to be cleared at event processing

  Pixel colour(int n) const { return state.colours[static_cast<std::size_t>(n & 255)]; }
};

class WindowManager {
 public:
  WindowManager(Framebuffer& screen, Pacer& pacer) : screen_(screen), pacer_(pacer) {}

  // Opens the window, or brings an open one to the front. Returns false for
  // a number outside 0..31 (the caller reports it).
  bool open(int number, int x, int y, int width, int height, std::int32_t flags);
  void close(int number);
  void set_title(int number, std::string_view title);

  Window* current() { return current_ < 0 ? nullptr : windows_[static_cast<std::size_t>(current_)].get(); }
  Window* find(int number);
  const std::string& title(int number) const { return titles_[static_cast<std::size_t>(number)]; }

  // The parts of the window's client area that no higher window covers,
  // in screen pixels.
  std::vector<Rect> visible_client(const Window& w) const;

  // Event processing: clears every uncovered area that is still pending.
  void process_redraws();
  bool redraws_pending() const;
  void mark_up_to_date(Window& w) { w.pending_clear.clear(); }

  // Stacking order, back to front.
  const std::vector<int>& stacking() const { return order_; }

 private:
  void draw_frame(const Window& w, const std::vector<Rect>& clip);
  std::vector<Rect> visible_outer(const Window& w) const;
  void mark_uncovered(const Rect& area, int above_level);

  Framebuffer& screen_;
  Pacer& pacer_;
  std::array<std::unique_ptr<Window>, kMaxWindows> windows_{};
  std::array<std::string, kMaxWindows> titles_{};
  std::vector<int> order_;
  std::vector<Rect> desktop_pending_;
  int current_ = -1;
};

}  // namespace somnara
