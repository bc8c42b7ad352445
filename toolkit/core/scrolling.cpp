// Scrolling a scrolling view by an amount, and revealing a node inside one.
#include "toolkit/core/ui_runtime.h"

#include <algorithm>

#include "toolkit/core/scroll_state.h"

namespace kv::ui {

Node* UiRuntime::ScrollerFor(Node* node) const {
  for (Node* n = node; n; n = n->parent()) {
    if (n->view().scrolls()) return n;
  }
  return nullptr;
}

bool UiRuntime::ScrollBy(Node* scroller, float delta) {
  auto& s = scroller->Local<ScrollState>();
  // From where it is heading: repeated notches or keys extend the glide.
  const float from = s.target();
  const float next = std::clamp(from + delta, 0.0f, s.maxOffset());
  if (next == from) return false;
  Animate(s.glide, next, theme_.motion.scroll);
  ShowScrollbarUntil(scroller, s.glide.end());
  needsLayout_ = true;
  return true;
}

void UiRuntime::JumpScrollTo(Node* scroller, float offset) {
  auto& s = scroller->Local<ScrollState>();
  s.glide.JumpTo(std::clamp(offset, 0.0f, s.maxOffset()));
  needsLayout_ = true;
  RequestFrame();
}

bool UiRuntime::ScrollTo(Node* scroller, float offset) {
  if (scroller == nullptr || !scroller->view().scrolls()) return false;
  // From where it is heading, as a wheel notch would.
  return ScrollBy(scroller, offset - scroller->Local<ScrollState>().target());
}

void UiRuntime::RevealNode(Node* node) {
  Node* scroller = node ? ScrollerFor(node->parent()) : nullptr;
  if (!scroller) return;
  Update();
  auto& s = scroller->Local<ScrollState>();
  const float top = node->GlobalBounds().y - scroller->GlobalBounds().y;
  const float bottom = top + node->size.height;
  const float margin = 8;
  if (top < 0) ScrollBy(scroller, top - margin);
  else if (bottom > s.viewportExtent) ScrollBy(scroller, bottom - s.viewportExtent + margin);
}

}  // namespace kv::ui
