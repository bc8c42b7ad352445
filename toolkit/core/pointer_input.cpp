// Hit testing and the pointer: hover, press, release, the wheel.
#include "toolkit/core/ui_runtime.h"

#include <utility>

#include "toolkit/core/overlay_views.h"
#include "toolkit/core/scrolling.h"

namespace kv::ui {

namespace {

bool IsPressable(const Node& n) { return n.view().interaction() != nullptr; }
bool IsScroller(const Node& n) { return n.view().scrolls(); }

Node* HitTestNode(Node& node, Point local, bool (*want)(const Node&), bool& consumed) {
  if (node.view().clipsHits() && !node.localBounds().Contains(local)) return nullptr;
  const auto& kids = node.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Node& child = **it;
    Point p{local.x - child.offset.x, local.y - child.offset.y};
    if (Node* hit = HitTestNode(child, p, want, consumed)) return hit;
    if (consumed) return nullptr;
  }
  if (node.localBounds().Contains(local)) {
    if (want(node)) return &node;
    // An opaque modal layer stops the search for what lies below it.
    if (dynamic_cast<const ModalLayer*>(&node.view())) consumed = true;
  }
  return nullptr;
}

}  // namespace

Node* UiRuntime::ScopeRoot() const {
  if (!root_) return nullptr;
  // Layers below the top dialog (the page, leaving and covered dialogs) take no input; nor
  // do dialogs that are leaving when none is open.
  const size_t open = overlays_.openDialogs();
  const size_t closing = overlays_.closingDialogs();
  const size_t top = closing + open;
  if (open > 0 && root_->childCount() > top) return &root_->child(top);
  if (closing > 0 && root_->childCount() > 0) return &root_->child(0);
  return root_.get();
}

Node* UiRuntime::HitTest(Point p, bool (*want)(const Node&)) const {
  Node* scope = ScopeRoot();
  if (!scope) return nullptr;
  Point origin = scope->GlobalOffset();
  bool consumed = false;
  return HitTestNode(*scope, {p.x - origin.x, p.y - origin.y}, want, consumed);
}

void UiRuntime::SetHovered(Node* node) {
  if (node == hovered_) return;
  if (Node* was = hovered_.get()) {
    was->interaction.hovered = false;
    InteractionChanged(was);
  }
  hovered_ = node;
  if (node) {
    node->interaction.hovered = true;
    InteractionChanged(node);
  }
  cursor_ = node && node->view().interaction()->onPress ? Cursor::Hand : Cursor::Arrow;
  overlays_.FollowPointer(node);
  RequestFrame();
}

void UiRuntime::PointerMove(Point p) {
  pointer_ = p;
  Update();
  if (scrolling_.dragging()) {
    scrolling_.Drag(p);
    return;
  }
  scrolling_.Hover(HitTest(p, IsScroller), p);
  SetHovered(HitTest(p, IsPressable));
}

void UiRuntime::PointerLeave() {
  pointer_ = {-1, -1};
  scrolling_.EndDrag(nullptr, pointer_);
  scrolling_.Hover(nullptr, pointer_);
  SetHovered(nullptr);
  if (Node* pressed = std::exchange(pressed_, nullptr).get()) {
    pressed->interaction.pressed = false;
    ReleaseRipple(pressed);
  }
}

void UiRuntime::PointerDown(Point p) {
  pointer_ = p;
  Update();
  HideTooltip();
  if (overlays_.openDialogs() > 0) {
    // A tap on the barrier, outside the dialog itself, closes it.
    Node* layer = ScopeRoot();
    if (layer && layer->childCount() > 0 && !layer->child(0).GlobalBounds().Contains(p)) {
      CloseDialog();
      return;
    }
  }
  if (scrolling_.Press(HitTest(p, IsScroller), p)) {
    SetHovered(nullptr);
    return;
  }
  Node* target = HitTest(p, IsPressable);
  SetHovered(target);
  if (target && target->view().interaction()->onPress) {
    pressed_ = target;
    target->interaction.pressed = true;
    StartRipple(target, p);
    // A click moves focus without showing the ring (the ring is for keyboard users).
    if (target->view().interaction()->focusable) focus_.Set(target, false);
  } else if (focus_.focused()) {
    focus_.Set(nullptr, false);
  }
  RequestFrame();
}

void UiRuntime::PointerUp(Point p) {
  pointer_ = p;
  if (scrolling_.dragging()) scrolling_.EndDrag(p.x >= 0 ? HitTest(p, IsScroller) : nullptr, p);
  Node* pressed = std::exchange(pressed_, nullptr).get();
  if (!pressed) return;
  pressed->interaction.pressed = false;
  ReleaseRipple(pressed);
  RequestFrame();
  Update();
  if (HitTest(p, IsPressable) == pressed) {
    // Copy: the callback may rebuild and free the view that holds it.
    auto onPress = pressed->view().interaction()->onPress;
    if (onPress) onPress();
  }
}

void UiRuntime::Wheel(Point p, float deltaY) {
  Update();
  HideTooltip();
  for (Node* n = HitTest(p, IsScroller); n; n = ScrollerFor(n->parent())) {
    if (scrolling_.ScrollBy(n, deltaY)) break;
  }
  // The pointer now rests on something else.
  if (pointer_.x >= 0) SetHovered(HitTest(pointer_, IsPressable));
}

bool UiRuntime::TooltipWanted(Node* control) const {
  return control == hovered_.get() || (control == focus_.focused() && focus_.visible());
}

}  // namespace kv::ui
