// Watches the frames a run shows, without looking into the program: when a
// pattern screen begins (its upper text line appears on the black window),
// when the whole window flashes white and for how many frames, and whether
// the mouse pointer was visible at each screen.
#pragma once

#include <vector>

#include "backends/headless/headless_platform.h"
#include "services/screen/geometry.h"

namespace somnara::testing {

class ScreenWatch {
 public:
  // `text_area` (screen pixels) holds the first letters of the upper line
  // and nothing else of a pattern screen; `client` is window 1's client
  // area. Chains to an on_present hook that is already set.
  ScreenWatch(HeadlessPlatform& platform, Rect text_area, Rect client);
  // For window 1 over a 640 x 480 screen.
  explicit ScreenWatch(HeadlessPlatform& platform);
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  std::vector<Micros> screen_starts;
  std::vector<bool> pointer_shown_at_screen;
  struct Flash {
    Micros time;
    int frames;  // how many frames in a row showed it
  };
  std::vector<Flash> flashes;

  // Screens that began in [from, to).
  int screens_between(Micros from, Micros to) const;

 private:
  void frame(Micros t, const Framebuffer& fb);
  bool text_shown(const Framebuffer& fb) const;
  bool all_white(const Framebuffer& fb) const;

  HeadlessPlatform& platform_;
  Rect text_area_, client_;
  bool text_before_ = false;
  bool white_before_ = false;
};

}  // namespace somnara::testing
