/*
 * Walks a signal point by point, holding the highest and lowest points since the last transition
 * and testing each new point against them.
 */
#include "photosensitivity/transitions.h"

#include <algorithm>

namespace somnara::photosensitivity {
namespace {

// Whether going from `from` to `to` is a transition under the rule.
bool is_transition(SignalPoint from, SignalPoint to, const TransitionRule& rule) {
  const float change = to.value > from.value ? to.value - from.value : from.value - to.value;
  if (rule.kind == TransitionRule::Kind::kRed) return change > rule.change && (from.saturated || to.saturated);
  return change >= rule.change && std::min(from.value, to.value) < rule.darker_below;
}

}  // namespace

int TransitionTracker::step(SignalPoint point, const TransitionRule& rule) {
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
  // Both can hold only before the first transition. The larger move wins: under a red rule with
  // limit 20, unsaturated 0 and 100 followed by saturated 40 is a fall, 60 against 40.
  if (rise && fall) {
    direction = point.value - valley_.value >= peak_.value - point.value ? 1 : -1;
  } else if (rise) {
    direction = 1;
  } else if (fall) {
    direction = -1;
  }
  if (direction != 0) {
    last_direction_ = static_cast<std::int8_t>(direction);
    // Restarting both extremes here makes the next transition measure from this point.
    peak_ = valley_ = point;
  }
  return direction;
}

}  // namespace somnara::photosensitivity
