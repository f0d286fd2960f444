// The transitions of every cell of the grid over time, general and red (by
// either working definition of a red transition), and which cells made one
// recently enough to change together with this frame.
// Only the cells the grid reports changed are stepped: a tracker given the
// value it had at its last step makes no transition and keeps its state.
#pragma once

#include <cstdint>
#include <vector>

#include "photosensitivity/cells.h"
#include "photosensitivity/chromaticity_tracker.h"
#include "photosensitivity/transitions.h"

namespace somnara::photosensitivity {

class CellTransitions {
 public:
  // Steps the trackers of the cells that changed (of every cell the first
  // time) and sets the per-cell shares below for the frame at `seconds`.
  struct Rules {
    TransitionRule general, red;
    ChromaticityRule red_chromaticity;
  };
  void update(const CellGrid& grid, const Rules& rules, double seconds);

  // Per cell: its pixels when its latest transition, still concurrent with
  // this frame, was a rise (or a fall), else 0; any_ takes general or red.
  std::vector<float> rising, falling, red_rising, red_falling, any_rising, any_falling;
  // The cells that may be non-zero above, in no order.
  std::vector<std::uint32_t> active;

 private:
  // The latest transition of every cell, and its tracker.
  struct History {
    std::vector<TransitionTracker> trackers;
    std::vector<double> at;
    std::vector<std::int8_t> direction;

    void resize(std::size_t n);
    bool recent(std::size_t c, int d, double seconds) const;
  };
  void step(std::uint32_t c, const CellGrid& grid, const Rules& rules, double seconds);

  History general_, red_;
  std::vector<ChromaticityTracker> red_chromaticity_;  // its transitions go into red_
  std::vector<std::uint8_t> listed_;                   // in `active`
};

}  // namespace somnara::photosensitivity
