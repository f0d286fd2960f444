// Finds transitions in a signal the way the flash definitions describe them:
// the change between adjacent peaks and valleys. The tracker keeps the
// extreme reached since its last transition and reports a new transition,
// always opposite to the last, once the signal has moved far enough from it.
// The same tracker runs over time (a region's luminance or redness, frame by
// frame) and over space (luminance along a line, for stripes).
#pragma once

#include <algorithm>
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
  // Inline: the stripe finder steps it along every changed line of every frame.
  int step(SignalPoint point, const TransitionRule& rule) {
    if (!started_) {
      started_ = true;
      peak_ = valley_ = point;
      return 0;
    }
    if (point.value > peak_.value) peak_ = point;
    if (point.value < valley_.value) valley_ = point;
    const bool rise = last_direction_ != 1 && point.value > valley_.value && is_transition(valley_, point, rule);
    const bool fall = last_direction_ != -1 && point.value < peak_.value && is_transition(peak_, point, rule);
    int direction = 0;
    if (rise && fall) {
      direction = point.value - valley_.value >= peak_.value - point.value ? 1 : -1;
    } else if (rise) {
      direction = 1;
    } else if (fall) {
      direction = -1;
    }
    if (direction != 0) {
      last_direction_ = static_cast<std::int8_t>(direction);
      peak_ = valley_ = point;
    }
    return direction;
  }
  int last_direction() const { return last_direction_; }

  // A tracker as it is right after a transition in `direction` to `point`:
  // all it keeps of the signal before.
  static TransitionTracker after(SignalPoint point, int direction) {
    TransitionTracker t;
    t.peak_ = t.valley_ = point;
    t.last_direction_ = static_cast<std::int8_t>(direction);
    t.started_ = true;
    return t;
  }

 private:
  // Whether going from `from` to `to` is a transition under the rule.
  static bool is_transition(SignalPoint from, SignalPoint to, const TransitionRule& rule) {
    const float change = to.value > from.value ? to.value - from.value : from.value - to.value;
    if (rule.kind == TransitionRule::Kind::kRed) return change > rule.change && (from.saturated || to.saturated);
    return change >= rule.change && std::min(from.value, to.value) < rule.darker_below;
  }

  SignalPoint peak_;
  SignalPoint valley_;
  std::int8_t last_direction_ = 0;
  bool started_ = false;
};

}  // namespace somnara::photosensitivity
