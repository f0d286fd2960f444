/*
 * Enlarges the screen to the window's size in two passes: each screen row is first widened into
 * widened_, then each window row is mixed from one or two widened rows into scaled_. Screen rows
 * are cut into pieces, and seen_ keeps the last screen, so that only pieces that differ from it
 * are worked out again. resize must run before the first update and again whenever either size
 * changes, as it makes the tables and buffers that update relies on.
 */
#include "services/platform/sdl/sharp_scale.h"

#include <algorithm>
#include <cstring>

namespace somnara {
namespace {

// a and b mixed, b weighing `share` 256ths; red and blue move together in
// one multiplication, green in another. Equal colours come out unchanged.
inline Pixel mix(Pixel a, Pixel b, std::uint32_t share) {
  const std::uint32_t keep = 256 - share;
  // The weights add up to 256, so a channel's product is at most 255 * 256 and fits in 16 bits:
  // blue cannot run into red, nor red out of the word. Black and 255 at share 128 give 127.
  const std::uint32_t rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * share) >> 8) & 0xFF00FFu;
  const std::uint32_t g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * share) >> 8) & 0x00FF00u;
  return rb | g;
}

}  // namespace

// For each of span window pixels, finds the first screen pixel it covers and how much of it lies
// on the next one. Two pixels are enough only while span is at least count. With count 2 and span
// 3, the window pixels show pixel 0, then 0 and 1 at share 128, then pixel 1.
CoverTaps cover_taps(int count, int span) {
  CoverTaps taps;
  taps.first.resize(static_cast<std::size_t>(span));
  taps.next_share.resize(static_cast<std::size_t>(span));
  // Measured in count-ths of a window pixel, window pixel o spans o*count
  // to (o+1)*count and screen pixel i spans i*span to (i+1)*span: whole
  // numbers, so that whole-number steps come out exact.
  const long long c = count, s = span;
  for (long long o = 0; o < s; ++o) {
    const long long i = o * c / s;
    const long long beyond = (o + 1) * c - (i + 1) * s;  // the part past pixel i's end
    // Rounded to the nearest 256th. The last screen pixel has no next one and gets 0. With a large
    // count the share can round up to 256, which needs more than eight bits.
    const long long share = beyond > 0 && i + 1 < c ? (beyond * 256 + c / 2) / c : 0;
    taps.first[static_cast<std::size_t>(o)] = static_cast<int>(i);
    taps.next_share[static_cast<std::size_t>(o)] = static_cast<std::uint16_t>(std::min(share, 256LL));
  }
  return taps;
}

// Makes everything that depends on the sizes; the earlier picture is dropped, and the next update
// redraws all of it.
void SharpScaler::resize(int src_w, int src_h, int dst_w, int dst_h) {
  across_ = cover_taps(src_w, dst_w);
  down_ = cover_taps(src_h, dst_h);
  pieces_ = (src_w + kPiece - 1) / kPiece;
  // Each range starts out reversed, so that the first column found sets both of its ends.
  piece_from_.assign(static_cast<std::size_t>(pieces_), dst_w);
  piece_to_.assign(static_cast<std::size_t>(pieces_), 0);
  for (int o = 0; o < dst_w; ++o) {
    // Window column o shows screen columns first and first + 1.
    const int first = across_.first[static_cast<std::size_t>(o)];
    // A window column on the border of two pieces is counted in both, since a change in either one
    // alters it. Neighbouring ranges therefore overlap.
    for (const int column : {first, std::min(first + 1, src_w - 1)}) {
      const auto p = static_cast<std::size_t>(column / kPiece);
      piece_from_[p] = std::min(piece_from_[p], o);
      piece_to_[p] = std::max(piece_to_[p], o + 1);
    }
  }
  seen_ = Framebuffer(src_w, src_h);
  dirty_.assign(static_cast<std::size_t>(src_h) * static_cast<std::size_t>(pieces_), 1);
  // The new seen_ is black, so a black screen would compare as unchanged and its areas would not
  // be reported; this flag forces them through once.
  all_dirty_ = true;
  widened_.assign(static_cast<std::size_t>(dst_w) * static_cast<std::size_t>(src_h), 0);
  scaled_.assign(static_cast<std::size_t>(dst_w) * static_cast<std::size_t>(dst_h), 0);
  dst_w_ = dst_w;
  dst_h_ = dst_h;
}

// Flags the pieces that differ from the last screen and copies just those into seen_. The flags
// are written anew for each screen, which must have the size given to resize.
void SharpScaler::take_changes(const Framebuffer& screen) {
  const auto w = static_cast<std::size_t>(screen.width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(screen.height); ++y) {
    for (std::size_t p = 0; p < static_cast<std::size_t>(pieces_); ++p) {
      const std::size_t from = y * w + p * kPiece;
      // The last piece of a row may be narrower than kPiece.
      const std::size_t bytes = std::min<std::size_t>(kPiece, w - p * kPiece) * sizeof(Pixel);
      const bool changed = all_dirty_ || std::memcmp(&screen.pixels[from], &seen_.pixels[from], bytes) != 0;
      if (changed) std::memcpy(&seen_.pixels[from], &screen.pixels[from], bytes);
      dirty_[y * static_cast<std::size_t>(pieces_) + p] = changed ? 1 : 0;
    }
  }
  all_dirty_ = false;
}

// Works from seen_, so take_changes must have run. Clean pieces keep what an earlier update left
// in widened_.
void SharpScaler::widen_row(int y) {
  const auto w = static_cast<std::size_t>(dst_w_);
  const std::size_t last_x = static_cast<std::size_t>(seen_.width) - 1;
  const Pixel* src = seen_.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(seen_.width);
  Pixel* row = widened_.data() + static_cast<std::size_t>(y) * w;
  const std::uint8_t* dirty = &dirty_[static_cast<std::size_t>(y) * static_cast<std::size_t>(pieces_)];
  for (std::size_t p = 0; p < static_cast<std::size_t>(pieces_); ++p) {
    if (dirty[p] == 0) continue;
    for (auto x = static_cast<std::size_t>(piece_from_[p]); x < static_cast<std::size_t>(piece_to_[p]); ++x) {
      const auto i = static_cast<std::size_t>(across_.first[x]);
      // The limit only keeps the read inside the row: the last column's share is 0.
      row[x] = mix(src[i], src[std::min(i + 1, last_x)], across_.next_share[x]);
    }
  }
}

// Makes one window row and gathers changed rows into rectangles, one run per piece. run_from_
// holds the row where a piece's open run began, or -1, so rows must come in order from 0 to the
// last.
void SharpScaler::heighten_row(int y) {
  const auto w = static_cast<std::size_t>(dst_w_);
  const auto i = static_cast<std::size_t>(down_.first[static_cast<std::size_t>(y)]);
  const std::uint32_t share = down_.next_share[static_cast<std::size_t>(y)];
  const std::size_t below = std::min(i + 1, static_cast<std::size_t>(seen_.height) - 1);
  const std::uint8_t* upper_dirty = &dirty_[i * static_cast<std::size_t>(pieces_)];
  const std::uint8_t* lower_dirty = &dirty_[below * static_cast<std::size_t>(pieces_)];
  const Pixel* upper = widened_.data() + i * w;
  const Pixel* lower = widened_.data() + below * w;
  Pixel* out = scaled_.data() + static_cast<std::size_t>(y) * w;
  for (std::size_t p = 0; p < static_cast<std::size_t>(pieces_); ++p) {
    const auto from = static_cast<std::size_t>(piece_from_[p]), to = static_cast<std::size_t>(piece_to_[p]);
    // The lower row matters only where it is mixed in.
    const bool changed = upper_dirty[p] != 0 || (share != 0 && lower_dirty[p] != 0);
    if (changed) {
      for (std::size_t x = from; x < to; ++x) out[x] = mix(upper[x], lower[x], share);
      if (run_from_[p] < 0) run_from_[p] = y;
    }
    if (run_from_[p] >= 0 && (!changed || y == dst_h_ - 1)) {
      // A clean row ends the run before itself, while a changed last row belongs to it: rows 4 to
      // 6 changed and 7 clean gives end 7 and height 3.
      const int end = changed ? y + 1 : y;
      changed_.push_back({piece_from_[p], run_from_[p], piece_to_[p] - piece_from_[p], end - run_from_[p]});
      run_from_[p] = -1;
    }
  }
}

// Returns the window areas that changed, in a list that the next call overwrites.
const std::vector<SDL_Rect>& SharpScaler::update(const Framebuffer& screen) {
  take_changes(screen);
  // All rows are widened before any is heightened, because a window row may also read the screen
  // row below its own.
  for (int y = 0; y < screen.height; ++y) widen_row(y);
  changed_.clear();
  run_from_.assign(static_cast<std::size_t>(pieces_), -1);
  for (int y = 0; y < dst_h_; ++y) heighten_row(y);
  return changed_;
}

}  // namespace somnara
