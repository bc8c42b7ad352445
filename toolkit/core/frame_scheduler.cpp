/*
 * Decides when a frame is wanted and keeps the queue of nodes waiting to rebuild. A request
 * reaches the hook once, then stays quiet until BeginFrame clears the flag. EndFrame asks again
 * while the latest transition end lies ahead, so motion carries itself from frame to frame.
 */
#include "toolkit/core/frame_scheduler.h"

#include <algorithm>

#include "toolkit/core/node.h"

namespace kv::ui {

void FrameScheduler::SetRequestHook(std::function<void()> hook) {
  hook_ = std::move(hook);
  if (NeedsFrame() && hook_) hook_();
}

bool FrameScheduler::NeedsFrame() const {
  return frameRequested_ || needsLayout_ || !dirty_.empty() || now() < animateUntil_;
}

void FrameScheduler::Request() {
  if (frameRequested_) return;
  frameRequested_ = true;
  if (hook_) hook_();
}

void FrameScheduler::EndFrame() {
  if (now() < animateUntil_) Request();
}

void FrameScheduler::AnimateUntil(TimePoint until) {
  if (until > animateUntil_) animateUntil_ = until;
  Request();
}

void FrameScheduler::Animate(AnimatedValue& value, float target, const Transition& transition) {
  if (reducedMotion_) {
    // A value already resting at the target is left alone; one still on its way there is cut
    // short.
    if (value.target() != target || value.Running(now())) value.JumpTo(target);
  } else {
    AnimateUntil(value.AnimateTo(target, transition, now()));
  }
  Request();
}

void FrameScheduler::ScheduleRebuild(Node* node) {
  dirty_.push_back(node);
  needsLayout_ = true;
  Request();
}

void FrameScheduler::RunRebuilds() {
  // Shallow nodes first: rebuilding a parent rebuilds its subtree, and may drop nodes
  // that were also waiting (their handles then give null).
  while (!dirty_.empty()) {
    std::erase_if(dirty_, [](const NodeHandle& n) { return !n; });
    if (dirty_.empty()) break;
    auto it = std::min_element(dirty_.begin(), dirty_.end(),
                               [](const NodeHandle& a, const NodeHandle& b) { return a->depth() < b->depth(); });
    // Taken out of the queue before it rebuilds, because a rebuild may schedule more nodes and
    // invalidate the iterator.
    Node* node = it->get();
    dirty_.erase(it);
    if (node->needsBuild()) node->Rebuild();
  }
}

}  // namespace kv::ui
