// Finds transitions in a signal the way the flash definitions describe them:
// the change between adjacent peaks and valleys. The tracker keeps the
// extreme reached since its last transition and reports a new transition,
// always opposite to the last, once the signal has moved far enough from it.
// The same tracker runs over time (a region's luminance or redness, frame by
// frame) and over space (luminance along a line, for stripes).
#pragma once

#include <cstdint>

namespace somnara::photosensitivity {

struct SignalPoint {
  float value = 0;
  bool saturated = false;  // red signals: R/(R+G+B) at or over the limit
};

// What makes a change between two states a transition.
struct TransitionRule {
  enum class Kind : std::uint8_t { kLuminance, kRed };
  Kind kind = Kind::kLuminance;
  float change = 0.1f;        // luminance: at least this; red: more than this
  float darker_below = 0.8f;  // luminance only
};

class TransitionTracker {
 public:
  // +1 for a rise, -1 for a fall, 0 when this point makes no transition.
  int step(SignalPoint point, const TransitionRule& rule);
  int last_direction() const { return last_direction_; }

 private:
  SignalPoint peak_;
  SignalPoint valley_;
  std::int8_t last_direction_ = 0;
  bool started_ = false;
};

}  // namespace somnara::photosensitivity
