/*
 * Sorts each presented frame into white, showing text or neither, and records only the changes
 * from the frame before. The records therefore depend on seeing the frames in the order they are
 * presented.
 */
#include "support/screen_watch.h"

#include <algorithm>

#include "services/screen/palette.h"

namespace somnara::testing {

ScreenWatch::ScreenWatch(HeadlessPlatform& platform, Rect text_area, Rect client)
    : platform_(platform), text_area_(text_area), client_(client) {
  // Fetched before the hook is replaced, so that the earlier hook still runs, and runs first. The
  // new hook keeps a pointer to this object, which must outlive its use.
  auto previous = platform.on_present();
  platform.set_on_present([this, previous](Micros t, const Framebuffer& fb) {
    if (previous) previous(t, fb);
    frame(t, fb);
  });
}

// The upper line starts at client (213, 213); the client area begins at
// (1, 1) inside the window's border.
ScreenWatch::ScreenWatch(HeadlessPlatform& platform)
    : ScreenWatch(platform, Rect::corners(214, 214, 240, 228), Rect::corners(1, 1, 638, 478)) {}

bool ScreenWatch::text_shown(const Framebuffer& fb) const {
  const Pixel cyan = kStandardColours[14];
  for (int y = text_area_.y0; y < text_area_.y1; ++y)
    for (int x = text_area_.x0; x < text_area_.x1; ++x)
      if (fb.at(x, y) == cyan) return true;
  return false;
}

bool ScreenWatch::all_white(const Framebuffer& fb) const {
  // A few pixels first: nearly every frame fails here.
  const int xs[] = {client_.x0, (client_.x0 + client_.x1) / 2, client_.x1 - 1};
  // The far edges x1 and y1 are exclusive, hence the - 1.
  const int ys[] = {client_.y0, (client_.y0 + client_.y1) / 2, client_.y1 - 1};
  for (int y : ys)
    for (int x : xs)
      if (fb.at(x, y) != kWhite) return false;
  for (int y = client_.y0; y < client_.y1; ++y)
    for (int x = client_.x0; x < client_.x1; ++x)
      if (fb.at(x, y) != kWhite) return false;
  return true;
}

void ScreenWatch::frame(Micros t, const Framebuffer& fb) {
  const bool white = all_white(fb);
  // Three white frames in a row make one flash with a count of 3; a single other frame between
  // them would make two flashes.
  if (white) {
    if (white_before_)
      ++flashes.back().frames;
    else
      flashes.push_back({t, 1});
  }
  white_before_ = white;

  // A white frame counts as one without text, so text that returns after a flash starts a new
  // screen.
  const bool text = !white && text_shown(fb);
  if (text && !text_before_) {
    screen_starts.push_back(t);
    pointer_shown_at_screen.push_back(platform_.cursor_visible());
  }
  text_before_ = text;
}

int ScreenWatch::screens_between(Micros from, Micros to) const {
  return static_cast<int>(
      std::count_if(screen_starts.begin(), screen_starts.end(), [&](Micros t) { return t >= from && t < to; }));
}

}  // namespace somnara::testing
