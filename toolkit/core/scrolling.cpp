// Scrolling a scrolling view by an amount, and revealing a node inside one.
#include "toolkit/core/scrolling.h"

#include <algorithm>

#include "toolkit/core/node.h"
#include "toolkit/core/scroll_state.h"

namespace kv::ui {

Node* ScrollerFor(Node* node) {
  for (Node* n = node; n; n = n->parent()) {
    if (n->view().scrolls()) return n;
  }
  return nullptr;
}

bool Scrolling::ScrollBy(Node* scroller, float delta) {
  auto& s = scroller->Local<ScrollState>();
  // From where it is heading: repeated notches or keys extend the glide.
  const float from = s.target();
  const float next = std::clamp(from + delta, 0.0f, s.maxOffset());
  if (next == from) return false;
  frames_.Animate(s.glide, next, theme_.motion.scroll);
  ShowUntil(scroller, s.glide.end());
  frames_.InvalidateLayout();
  return true;
}

void Scrolling::JumpTo(Node* scroller, float offset) {
  auto& s = scroller->Local<ScrollState>();
  s.glide.JumpTo(std::clamp(offset, 0.0f, s.maxOffset()));
  frames_.InvalidateLayout();
  frames_.Request();
}

bool Scrolling::ScrollTo(Node* scroller, float offset) {
  if (scroller == nullptr || !scroller->view().scrolls()) return false;
  // From where it is heading, as a wheel notch would.
  return ScrollBy(scroller, offset - scroller->Local<ScrollState>().target());
}

void Scrolling::Reveal(Node* node) {
  Node* scroller = node ? ScrollerFor(node->parent()) : nullptr;
  if (!scroller) return;
  layOut_();
  auto& s = scroller->Local<ScrollState>();
  const float top = node->GlobalBounds().y - scroller->GlobalBounds().y;
  const float bottom = top + node->size.height;
  const float margin = 8;
  if (top < 0) ScrollBy(scroller, top - margin);
  else if (bottom > s.viewportExtent) ScrollBy(scroller, bottom - s.viewportExtent + margin);
}

void Scrolling::ShowUntil(Node* scroller, TimePoint restsAt) {
  // With reduced motion the show-and-hide jumps to its end, as every transition does: the
  // thumb stays hidden, and shows only while its track is pointed at or held.
  if (frames_.reducedMotion()) return;
  auto& s = scroller->Local<ScrollState>();
  // One value does both: shown at once, then its fade scheduled to start after the linger.
  const TimePoint fadeFrom = std::max(restsAt, frames_.now()) + theme_.motion.scrollbarLinger;
  s.presence.JumpTo(1);
  frames_.AnimateUntil(s.presence.AnimateTo(0, theme_.motion.scrollbar, fadeFrom));
}

}  // namespace kv::ui
