// Finds red transitions as WCAG 2.2's newer working definition describes
// them: a change to or from a saturated red (R/(R+G+B) of 0.8 or more) whose
// two states lie more than 0.2 apart in the CIE 1976 UCS diagram. It needs
// no change of brightness, so a dim red flickering on black counts too.
#pragma once

#include <cstdint>

#include "photosensitivity/cells.h"

namespace somnara::photosensitivity {

struct ChromaticityRule {
  float saturated_share = 0.8f;  // R/(R+G+B) at or over this is saturated red
  float change = 0.2f;           // more than this in u'v' is a transition
};

class ChromaticityTracker {
 public:
  // +1 for a change towards red, -1 for one away from it, 0 for none. The
  // tracker keeps the state of its last transition, moved on to any state
  // further the same way (redder after a change to red, less red after one
  // from it), as the luminance tracker keeps its peak.
  int step(Chromaticity point, const ChromaticityRule& rule) {
    if (!started_) {
      started_ = true;
      reference_ = point;
      return 0;
    }
    if ((last_direction_ == 1 && point.red_share > reference_.red_share) ||
        (last_direction_ == -1 && point.red_share < reference_.red_share)) {
      reference_ = point;
      return 0;
    }
    if (point.red_share < rule.saturated_share && reference_.red_share < rule.saturated_share) return 0;
    const float du = point.u - reference_.u, dv = point.v - reference_.v;
    if (du * du + dv * dv <= rule.change * rule.change) return 0;
    const int direction = point.red_share >= reference_.red_share ? 1 : -1;
    reference_ = point;
    if (direction == last_direction_) return 0;
    last_direction_ = static_cast<std::int8_t>(direction);
    return direction;
  }

 private:
  Chromaticity reference_;
  std::int8_t last_direction_ = 0;
  bool started_ = false;
};

}  // namespace somnara::photosensitivity
