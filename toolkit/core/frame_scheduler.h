#pragma once
// When the runtime draws: it asks the embedding for a frame when something changed (a node
// to rebuild, a layout to redo, a transition running) and knows the moment each frame is
// shown, which is the moment motion is drawn for. Transitions start here, so that reduced
// motion is applied in one place.
#include <algorithm>
#include <functional>
#include <vector>

#include "portable/core/clock.h"
#include "portable/core/scheduler.h"
#include "toolkit/core/animated_value.h"
#include "toolkit/core/node_handle.h"

namespace kv::ui {

class FrameScheduler {
 public:
  explicit FrameScheduler(Scheduler& scheduler) : scheduler_(scheduler) {}
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;

  // Inside a frame, the moment it will be shown; between frames, the clock's time, or the
  // last frame's when that lies ahead, so that a transition started by input begins from
  // what was last shown.
  TimePoint now() const { return std::max(scheduler_.clock().Now(), shownAt_); }

  // The embedding's hook, called when a frame is wanted (at once if one is wanted already).
  void SetRequestHook(std::function<void()> hook);
  bool NeedsFrame() const;
  void Request();
  // The frame being made is shown at `shownAt` (never before now): motion is drawn for then.
  void SetShownAt(TimePoint shownAt) { shownAt_ = std::max(shownAt, now()); }
  // The frame asked for is being made; once made, frames keep coming while a transition runs.
  void BeginFrame() { frameRequested_ = false; }
  void EndFrame();

  // Keeps frames coming until `until`.
  void AnimateUntil(TimePoint until);
  TimePoint animationsEnd() const { return animateUntil_; }
  // With reduced motion (the system's animations turned off) every transition jumps to its end.
  void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
  bool reducedMotion() const { return reducedMotion_; }
  // Moves `value` to `target` over `transition` and keeps frames coming until it ends.
  void Animate(AnimatedValue& value, float target, const Transition& transition);

  // Rebuilds and layout: a node to describe again on the next frame, a layout to redo.
  void ScheduleRebuild(Node* node);
  bool HasRebuilds() const { return !dirty_.empty(); }
  // Rebuilds the waiting nodes, shallow ones first.
  void RunRebuilds();
  void InvalidateLayout() { needsLayout_ = true; }
  void LaidOut() { needsLayout_ = false; }

 private:
  Scheduler& scheduler_;
  std::function<void()> hook_;
  bool frameRequested_ = false;
  bool needsLayout_ = true;
  // Handles, not pointers: a parent's rebuild may drop a node that was also waiting.
  std::vector<NodeHandle> dirty_;
  TimePoint animateUntil_{};
  TimePoint shownAt_{};  // when the last frame is shown
  bool reducedMotion_ = false;
};

}  // namespace kv::ui
