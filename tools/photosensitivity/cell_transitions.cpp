#include "photosensitivity/cell_transitions.h"

#include <algorithm>

namespace somnara::photosensitivity {
namespace {

// Cells whose transitions are this close in time change together: within
// two frames at 60 Hz, one at 30 Hz, so edges a frame apart are one flash.
constexpr double kConcurrentSeconds = 1.0 / 30.0 + 1e-6;

}  // namespace

void CellTransitions::History::resize(std::size_t n) {
  trackers.assign(n, {});
  at.assign(n, 0.0);
  direction.assign(n, 0);
}

bool CellTransitions::History::recent(std::size_t c, int d, double seconds) const {
  return direction[c] == d && seconds - at[c] <= kConcurrentSeconds;
}

void CellTransitions::step(std::uint32_t c, const CellGrid& grid, const Rules& rules, double seconds) {
  bool moved = false;
  if (const int d = general_.trackers[c].step({grid.luminance[c], false}, rules.general); d != 0) {
    general_.direction[c] = static_cast<std::int8_t>(d);
    general_.at[c] = seconds;
    moved = true;
  }
  // Red by either definition; both seeing the same change is one transition
  // to the windows, which count only a change of direction.
  const int red = red_.trackers[c].step(grid.red[c], rules.red);
  const int chromatic = red_chromaticity_[c].step(grid.chromaticity[c], rules.red_chromaticity);
  if (const int d = red != 0 ? red : chromatic; d != 0) {
    red_.direction[c] = static_cast<std::int8_t>(d);
    red_.at[c] = seconds;
    moved = true;
  }
  if (moved && !listed_[c]) {
    listed_[c] = 1;
    active.push_back(c);
  }
}

void CellTransitions::update(const CellGrid& grid, const Rules& rules, double seconds) {
  const std::size_t n = grid.luminance.size();
  if (general_.trackers.size() != n) {
    general_.resize(n);
    red_.resize(n);
    red_chromaticity_.assign(n, {});
    for (auto* v : {&rising, &falling, &red_rising, &red_falling, &any_rising, &any_falling}) v->assign(n, 0.0f);
    listed_.assign(n, 0);
    active.clear();
    for (std::uint32_t c = 0; c < n; ++c) step(c, grid, rules, seconds);
  } else {
    for (const std::uint32_t c : grid.changed) step(c, grid, rules, seconds);
  }
  // A cell whose transitions are no longer recent stays so until its next
  // one, which puts it back in the list.
  std::size_t kept = 0;
  for (const std::uint32_t c : active) {
    const float px = grid.pixels[c];
    rising[c] = general_.recent(c, 1, seconds) ? px : 0.0f;
    falling[c] = general_.recent(c, -1, seconds) ? px : 0.0f;
    red_rising[c] = red_.recent(c, 1, seconds) ? px : 0.0f;
    red_falling[c] = red_.recent(c, -1, seconds) ? px : 0.0f;
    any_rising[c] = std::max(rising[c], red_rising[c]);
    any_falling[c] = std::max(falling[c], red_falling[c]);
    if (any_rising[c] != 0 || any_falling[c] != 0) {
      active[kept++] = c;
    } else {
      listed_[c] = 0;
    }
  }
  active.resize(kept);
}

}  // namespace somnara::photosensitivity
