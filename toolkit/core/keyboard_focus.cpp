// Keyboard focus and keys: Tab order, pressing with Enter and Space, closing with Escape,
// scrolling with the page and arrow keys.
#include "toolkit/core/ui_runtime.h"

#include <algorithm>

#include "toolkit/core/scroll_state.h"

namespace kv::ui {

namespace {

void CollectFocusable(Node& node, std::vector<Node*>& out) {
  if (const Interaction* i = node.view().interaction(); i && i->focusable && i->onPress) out.push_back(&node);
  for (auto& child : node.children()) CollectFocusable(*child, out);
}

}  // namespace

std::vector<Node*> UiRuntime::FocusOrder() const {
  std::vector<Node*> order;
  if (Node* scope = ScopeRoot()) CollectFocusable(*scope, order);
  return order;
}

void UiRuntime::SetFocus(Node* node, bool visible) {
  if (focused_) {
    focused_->interaction.focused = false;
    InteractionChanged(focused_);
  }
  focused_ = node;
  focusVisible_ = visible;
  if (focused_) {
    focused_->interaction.focused = visible;
    InteractionChanged(focused_);
  }
  if (focused_ && visible) RevealNode(focused_);
  RequestFrame();
}

bool UiRuntime::KeyDown(Key key, Modifiers modifiers) {
  Update();
  switch (key) {
    case Key::Tab: {
      auto order = FocusOrder();
      if (order.empty()) return false;
      auto it = std::find(order.begin(), order.end(), focused_);
      Node* next;
      if (it == order.end()) next = modifiers.shift ? order.back() : order.front();
      else if (modifiers.shift) next = it == order.begin() ? order.back() : *(it - 1);
      else next = (it + 1 == order.end()) ? order.front() : *(it + 1);
      HideTooltip();
      SetFocus(next, true);
      return true;
    }
    case Key::Enter:
    case Key::Space: {
      if (!focused_) return false;
      auto onPress = focused_->view().interaction()->onPress;
      if (!focused_->interaction.focused) SetFocus(focused_, true);
      // A key press ripples from the control's centre.
      const Rect box = focused_->GlobalBounds();
      StartRipple(focused_, {box.x + box.width / 2, box.y + box.height / 2});
      ReleaseRipple(focused_);
      if (onPress) onPress();
      return true;
    }
    case Key::Escape:
      if (dialogs_.empty()) return false;
      CloseDialog();
      return true;
    case Key::PageUp:
    case Key::PageDown:
    case Key::Up:
    case Key::Down:
    case Key::Home:
    case Key::End: {
      Node* scroller = focused_ ? ScrollerFor(focused_) : nullptr;
      if (!scroller) {
        // The first scrolling view of the current scope (the page's list).
        std::vector<Node*> stack{ScopeRoot()};
        while (!stack.empty() && !scroller) {
          Node* n = stack.back();
          stack.pop_back();
          if (!n) continue;
          if (n->view().scrolls()) scroller = n;
          for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
        }
      }
      if (!scroller) return false;
      const auto& s = scroller->Local<ScrollState>();
      const float page = s.pageExtent();
      float delta = 0;
      if (key == Key::PageUp) delta = -page;
      if (key == Key::PageDown) delta = page;
      if (key == Key::Up) delta = -kWheelNotch;
      if (key == Key::Down) delta = kWheelNotch;
      if (key == Key::Home) delta = -s.target();
      if (key == Key::End) delta = s.contentExtent;
      ScrollBy(scroller, delta);
      return true;
    }
    case Key::Other:
      return false;
  }
  return false;
}

void UiRuntime::WindowFocusChanged(bool focused) {
  if (!focused) {
    PointerLeave();
    HideTooltip();
  }
}

}  // namespace kv::ui
