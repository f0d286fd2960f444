#include "backends/sdl/sharp_scale.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace somnara {
namespace {

// a and b mixed, b weighing `share` 256ths; red and blue move together in
// one multiplication, green in another. Equal colours come out unchanged.
inline Pixel mix(Pixel a, Pixel b, std::uint32_t share) {
  const std::uint32_t keep = 256 - share;
  const std::uint32_t rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * share) >> 8) & 0xFF00FFu;
  const std::uint32_t g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * share) >> 8) & 0x00FF00u;
  return rb | g;
}

// Eight pixels as one value that the compiler handles in wide registers.
using EightPixels = Pixel __attribute__((vector_size(8 * sizeof(Pixel))));

// Whether n pixels are the same in a and b; eight at a time where there are.
inline bool same_pixels(const Pixel* a, const Pixel* b, std::size_t n) {
  if (n == 8) {
    EightPixels va, vb;
    std::memcpy(&va, a, sizeof va);
    std::memcpy(&vb, b, sizeof vb);
    const EightPixels differ = va ^ vb;
    std::uint64_t words[4];
    static_assert(sizeof words == sizeof differ);
    std::memcpy(words, &differ, sizeof words);
    return (words[0] | words[1] | words[2] | words[3]) == 0;
  }
  return std::equal(a, a + n, b);
}

}  // namespace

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
    const long long share = beyond > 0 && i + 1 < c ? (beyond * 256 + c / 2) / c : 0;
    taps.first[static_cast<std::size_t>(o)] = static_cast<int>(i);
    taps.next_share[static_cast<std::size_t>(o)] = static_cast<std::uint16_t>(std::min(share, 256LL));
  }
  return taps;
}

// Calls f(piece) for every bit set in `word`, the word'th of a row, lowest first.
template <class F>
inline void for_each_bit(std::uint64_t word, std::size_t index, F f) {
  while (word != 0) {
    f(static_cast<int>(index * 64 + static_cast<std::size_t>(std::countr_zero(word))));
    word &= word - 1;
  }
}

// Calls f(first, last) for every run of neighbouring bits set in `word`,
// the word'th of a row: pieces first to last changed, and are enlarged in
// one go.
template <class F>
inline void for_each_span(std::uint64_t word, std::size_t index, F f) {
  const auto base = static_cast<int>(index * 64);
  while (word != 0) {
    const int first = std::countr_zero(word);
    const int length = std::countr_zero(~(word >> first));
    f(base + first, base + first + length - 1);
    word = first + length >= 64 ? 0 : word & (~std::uint64_t{0} << (first + length));
  }
}

void SharpScaler::resize(int src_w, int src_h, int dst_w, int dst_h) {
  across_ = cover_taps(src_w, dst_w);
  whole_across_ = std::all_of(across_.next_share.begin(), across_.next_share.end(), [](auto s) { return s == 0; });
  down_ = cover_taps(src_h, dst_h);
  pieces_ = (src_w + kPiece - 1) / kPiece;
  words_ = static_cast<std::size_t>(pieces_ + 63) / 64;
  piece_from_.assign(static_cast<std::size_t>(pieces_), dst_w);
  piece_to_.assign(static_cast<std::size_t>(pieces_), 0);
  for (int o = 0; o < dst_w; ++o) {
    // Window column o shows screen columns first and first + 1.
    const int first = across_.first[static_cast<std::size_t>(o)];
    for (const int column : {first, std::min(first + 1, src_w - 1)}) {
      const auto p = static_cast<std::size_t>(column / kPiece);
      piece_from_[p] = std::min(piece_from_[p], o);
      piece_to_[p] = std::max(piece_to_[p], o + 1);
    }
  }
  seen_ = Framebuffer(src_w, src_h);
  dirty_.assign(static_cast<std::size_t>(src_h) * words_, 0);
  row_dirty_.assign(static_cast<std::size_t>(src_h), 0);
  all_dirty_ = true;
  widened_.assign(static_cast<std::size_t>(dst_w) * static_cast<std::size_t>(src_h), 0);
  scaled_.assign(static_cast<std::size_t>(dst_w) * static_cast<std::size_t>(dst_h), 0);
  open_.assign(words_, 0);
  run_from_.assign(static_cast<std::size_t>(pieces_), 0);
  dst_w_ = dst_w;
  dst_h_ = dst_h;
}

void SharpScaler::take_changes(const Framebuffer& screen) {
  static_assert(kPiece == 8, "same_pixels compares whole pieces of eight");
  const auto w = static_cast<std::size_t>(screen.width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(screen.height); ++y) {
    const Pixel* now = &screen.pixels[y * w];
    Pixel* seen = &seen_.pixels[y * w];
    Bits* dirty = &dirty_[y * words_];
    std::fill(dirty, dirty + words_, Bits{0});
    // Most rows are as they were: one comparison of the whole row says so.
    row_dirty_[y] = all_dirty_ || std::memcmp(now, seen, w * sizeof(Pixel)) != 0 ? 1 : 0;
    if (row_dirty_[y] == 0) continue;
    for (std::size_t p = 0; p < static_cast<std::size_t>(pieces_); ++p) {
      const std::size_t from = p * kPiece, to = std::min<std::size_t>(from + kPiece, w);
      if (!all_dirty_ && same_pixels(now + from, seen + from, to - from)) continue;
      dirty[p / 64] |= Bits{1} << (p % 64);
      std::copy(now + from, now + to, seen + from);
    }
  }
  all_dirty_ = false;
}

void SharpScaler::widen_row(int y) {
  if (row_dirty_[static_cast<std::size_t>(y)] == 0) return;
  const auto w = static_cast<std::size_t>(dst_w_);
  const std::size_t last_x = static_cast<std::size_t>(seen_.width) - 1;
  const Pixel* src = seen_.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(seen_.width);
  Pixel* row = widened_.data() + static_cast<std::size_t>(y) * w;
  const Bits* dirty = dirty_row(static_cast<std::size_t>(y));
  for (std::size_t word = 0; word < words_; ++word) {
    for_each_span(dirty[word], word, [&](int first, int last) {
      const auto from = static_cast<std::size_t>(piece_from_[static_cast<std::size_t>(first)]);
      const auto to = static_cast<std::size_t>(piece_to_[static_cast<std::size_t>(last)]);
      if (whole_across_) {
        // Whole-number steps: every window pixel is one screen pixel.
        for (std::size_t x = from; x < to; ++x) row[x] = src[across_.first[x]];
        return;
      }
      for (std::size_t x = from; x < to; ++x) {
        const auto i = static_cast<std::size_t>(across_.first[x]);
        row[x] = mix(src[i], src[std::min(i + 1, last_x)], across_.next_share[x]);
      }
    });
  }
}

void SharpScaler::heighten_row(int y) {
  const auto w = static_cast<std::size_t>(dst_w_);
  const auto i = static_cast<std::size_t>(down_.first[static_cast<std::size_t>(y)]);
  const std::uint32_t share = down_.next_share[static_cast<std::size_t>(y)];
  const std::size_t below = std::min(i + 1, static_cast<std::size_t>(seen_.height) - 1);
  const Bits* upper_dirty = dirty_row(i);
  const Bits* lower_dirty = dirty_row(below);
  const bool lower_counts = share != 0 && row_dirty_[below] != 0;
  const Pixel* upper = widened_.data() + i * w;
  const Pixel* lower = widened_.data() + below * w;
  Pixel* out = scaled_.data() + static_cast<std::size_t>(y) * w;
  for (std::size_t word = 0; word < words_; ++word) {
    const Bits changed = upper_dirty[word] | (lower_counts ? lower_dirty[word] : 0);
    // Runs that this row does not carry on end above it.
    for_each_bit(open_[word] & ~changed, word, [&](int p) { end_run(p, y); });
    for_each_bit(changed & ~open_[word], word, [&](int p) { run_from_[static_cast<std::size_t>(p)] = y; });
    open_[word] = changed;
    for_each_span(changed, word, [&](int first, int last) {
      const auto from = static_cast<std::size_t>(piece_from_[static_cast<std::size_t>(first)]);
      const auto to = static_cast<std::size_t>(piece_to_[static_cast<std::size_t>(last)]);
      if (share == 0) {
        // A window row inside one screen row: that row as widened.
        std::copy(upper + from, upper + to, out + from);
        return;
      }
      for (std::size_t x = from; x < to; ++x) out[x] = mix(upper[x], lower[x], share);
    });
  }
}

// Hands on a piece's run of changed window rows, ending above window row
// `end`. Runs of neighbouring pieces that end together are handed on as one
// rectangle, so that a changed row of the screen goes out in one piece.
void SharpScaler::end_run(int piece, int end) {
  const auto p = static_cast<std::size_t>(piece);
  const SDL_Rect run{piece_from_[p], run_from_[p], piece_to_[p] - piece_from_[p], end - run_from_[p]};
  if (!changed_.empty()) {
    SDL_Rect& last = changed_.back();
    if (last.y == run.y && last.h == run.h && last.x + last.w >= run.x) {
      last.w = std::max(last.w, run.x + run.w - last.x);
      return;
    }
  }
  changed_.push_back(run);
}

const std::vector<SDL_Rect>& SharpScaler::update(const Framebuffer& screen) {
  take_changes(screen);
  for (int y = 0; y < screen.height; ++y) widen_row(y);
  changed_.clear();
  std::fill(open_.begin(), open_.end(), Bits{0});
  for (int y = 0; y < dst_h_; ++y) heighten_row(y);
  // Runs that reach the bottom end there.
  for (std::size_t word = 0; word < words_; ++word) for_each_bit(open_[word], word, [&](int p) { end_run(p, dst_h_); });
  return changed_;
}

}  // namespace somnara
