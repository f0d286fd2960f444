// Enlarges the screen with every pixel kept sharp: each window pixel takes
// the colours of the screen pixels it covers, by how much of it each covers.
// Inside a screen pixel the colour is solid; only the window pixel on an
// edge between two screen pixels is a blend, so evenly spaced thin lines
// stay equally heavy and equally wide. By whole numbers no window pixel lies
// on an edge, and every screen pixel is simply repeated. Done on the
// processor in two passes (rows, then columns) from tables made once per
// window size; graphics hardware only offers nearest or linear, which at 1.6
// times make thin lines alternately one and two pixels wide, or smear them
// over four.
#pragma once

#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <vector>

#include "services/screen/framebuffer.h"

namespace somnara {

// Along one axis, for each window pixel: the first screen pixel it covers
// and, in 256ths, how much of it the next one covers.
struct CoverTaps {
  std::vector<int> first;
  std::vector<std::uint16_t> next_share;
};
// `count` screen pixels spread evenly over `span` window pixels; span must
// be at least count.
CoverTaps cover_taps(int count, int span);

// Keeps an enlarged copy of the screen up to date. Between two frames the
// screen mostly changes in a few places (a ring of the tunnel, a line of
// text), so only the pieces of rows that changed are enlarged again.
class SharpScaler {
 public:
  // Prepares for a screen of src_w x src_h shown as dst_w x dst_h.
  void resize(int src_w, int src_h, int dst_w, int dst_h);
  // Brings the enlarged screen up to date; returns the parts of it that
  // changed (none when nothing did), so that only they need showing anew.
  const std::vector<SDL_Rect>& update(const Framebuffer& screen);
  const Pixel* pixels() const { return scaled_.data(); }
  // The screen as last enlarged.
  const Framebuffer& screen() const { return seen_; }
  int pitch() const { return dst_w_ * static_cast<int>(sizeof(Pixel)); }

 private:
  // Screen rows are compared and enlarged in pieces of this many pixels:
  // small, so that the one-pixel side of a ring costs little. Which pieces
  // of a row changed is kept as bits, 64 pieces to a word, so that the work
  // per frame follows what changed rather than the size of the screen.
  static constexpr int kPiece = 8;
  using Bits = std::uint64_t;
  void take_changes(const Framebuffer& screen);
  void widen_row(int y);
  void heighten_row(int y);
  void end_run(int piece, int end);
  const Bits* dirty_row(std::size_t y) const { return &dirty_[y * words_]; }

  CoverTaps across_, down_;
  bool whole_across_ = false;               // no window column blends two screen columns
  std::vector<int> piece_from_, piece_to_;  // the window columns each piece reaches
  Framebuffer seen_;                        // the screen as last enlarged
  std::vector<Bits> dirty_;                 // per screen row: its changed pieces
  std::vector<std::uint8_t> row_dirty_;     // per screen row: whether any piece changed
  bool all_dirty_ = true;
  std::vector<Pixel> widened_;  // the screen's rows at the window's width
  std::vector<Pixel> scaled_;
  std::vector<Bits> open_;     // pieces whose run of changed window rows goes on
  std::vector<int> run_from_;  // per piece: the first window row of its open run
  std::vector<SDL_Rect> changed_;
  int pieces_ = 0, dst_w_ = 0, dst_h_ = 0;
  std::size_t words_ = 0;
};

}  // namespace somnara
