#pragma once
// A number that moves to a new target over a transition, read at any moment of the
// runtime's clock. It lives wherever the toolkit keeps state across rebuilds (a node, a
// dialog entry), and needs no ticking: the runtime keeps frames coming until it ends.
#include "portable/core/clock.h"
#include "toolkit/theme/motion.h"

namespace kv::ui {

class AnimatedValue {
 public:
  explicit AnimatedValue(float value = 0) : from_(value), to_(value) {}

  // The value at `now`: `from` before the start, exactly the target from the end on.
  float At(TimePoint now) const;
  float target() const { return to_; }
  TimePoint end() const { return end_; }
  bool Running(TimePoint now) const { return now < end_; }

  // Starts from the value shown at `now` towards `target`. A target already aimed at keeps
  // its running transition. Returns when it will end.
  TimePoint AnimateTo(float target, const Transition& transition, TimePoint now);
  // Takes `target` at once (reduced motion, a first value).
  void JumpTo(float target);

 private:
  float from_;
  float to_;
  TimePoint start_{};
  TimePoint end_{};
  Easing easing_;
};

}  // namespace kv::ui
