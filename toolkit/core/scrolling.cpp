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
  const float max = std::max(0.0f, s.contentExtent - s.viewportExtent);
  const float next = std::clamp(s.offset + delta, 0.0f, max);
  if (next == s.offset) return false;
  s.offset = next;
  needsLayout_ = true;
  RequestFrame();
  return true;
}

bool UiRuntime::ScrollTo(Node* scroller, float offset) {
  if (scroller == nullptr || !scroller->view().scrolls()) return false;
  return ScrollBy(scroller, offset - scroller->Local<ScrollState>().offset);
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
