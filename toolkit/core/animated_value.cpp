/*
 * Computes the value from the clock alone: AnimateTo and JumpTo store the endpoints, and At
 * interpolates between them on demand.
 */
#include "toolkit/core/animated_value.h"

#include <chrono>

namespace kv::ui {

float AnimatedValue::At(TimePoint now) const {
  // Tested first so that a zero-length span gives the target and never reaches the division.
  if (now >= end_) return to_;
  if (now <= start_) return from_;
  const float t = std::chrono::duration<float>(now - start_) / std::chrono::duration<float>(end_ - start_);
  return from_ + (to_ - from_) * Ease(easing_, t);
}

TimePoint AnimatedValue::AnimateTo(float target, const Transition& transition, TimePoint now) {
  if (target == to_ && (Running(now) || At(now) == target)) return end_;
  // Must precede the assignments below, which change what At returns.
  from_ = At(now);
  to_ = target;
  easing_ = transition.easing;
  start_ = now;
  end_ = transition.duration.count() > 0 ? now + transition.duration : now;
  return end_;
}

void AnimatedValue::JumpTo(float target) {
  from_ = to_ = target;
  start_ = end_ = TimePoint{};
}

}  // namespace kv::ui
