// Keyboard focus and keys: Tab order, pressing with Enter and Space, closing with Escape,
// moving among a group's choices with Left/Right/Home/End, scrolling with the page and
// arrow keys.
#include "toolkit/core/ui_runtime.h"

#include <algorithm>

#include "toolkit/core/focus_order.h"
#include "toolkit/core/scroll_state.h"

namespace kv::ui {

std::vector<Node*> UiRuntime::FocusOrder() const {
  std::vector<Node*> order;
  if (Node* scope = ScopeRoot()) CollectFocusable(*scope, order);
  return order;
}

void UiRuntime::SetFocus(Node* node, bool visible) {
  // Only a control shows the focus (its ring); a document holds it unseen.
  if (focused_ && focused_->view().interaction()) {
    focused_->interaction.focused = false;
    InteractionChanged(focused_.get());
  }
  focused_ = node;
  focusVisible_ = visible;
  const Interaction* control = focused_ ? focused_->view().interaction() : nullptr;
  if (control) {
    focused_->interaction.focused = visible;
    InteractionChanged(node);
  }
  // A tooltip follows keyboard focus as it follows the pointer; one that belonged to
  // the focus goes when the focus moves on.
  if (tooltipNode_ && tooltipNode_.get() != hovered_.get() && tooltipNode_.get() != node) HideTooltip();
  if (control && visible && node != tooltipNode_.get() && !control->tooltip.empty()) {
    HideTooltip();
    StartTooltipTimer(node);
  }
  if (node && visible) RevealNode(node);
  RequestFrame();
}

bool UiRuntime::MoveAmongChoices(Key key) {
  Node* group = ChoiceGroupOf(focused_.get());
  if (!group) return false;
  std::vector<Node*> choices;
  CollectFocusable(*group, choices);
  const auto at = std::find(choices.begin(), choices.end(), focused_.get());
  if (at == choices.end()) return false;
  // No wrapping at the ends, as a row of tabs on Windows.
  auto next = at;
  if (key == Key::Left && at != choices.begin()) --next;
  if (key == Key::Right && at + 1 != choices.end()) ++next;
  if (key == Key::Home) next = choices.begin();
  if (key == Key::End) next = choices.end() - 1;
  Node* target = *next;
  SetFocus(target, true);
  if (next != at) {
    // Copy: choosing rebuilds the group and may free the view that holds the callback.
    auto onPress = target->view().interaction()->onPress;
    if (onPress) onPress();
  }
  return true;
}

bool UiRuntime::KeyDown(Key key, Modifiers modifiers) {
  Update();
  switch (key) {
    case Key::Tab: {
      auto order = FocusOrder();
      if (order.empty()) return false;
      auto it = std::find(order.begin(), order.end(), focused_.get());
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
      Node* control = focused_.get();
      if (!control || !control->view().interaction()) return false;
      auto onPress = control->view().interaction()->onPress;
      if (!control->interaction.focused) SetFocus(control, true);
      // A key press ripples from the control's centre.
      const Rect box = control->GlobalBounds();
      StartRipple(control, {box.x + box.width / 2, box.y + box.height / 2});
      ReleaseRipple(control);
      if (onPress) onPress();
      return true;
    }
    case Key::Escape:
      if (dialogs_.empty()) {
        // Escape dismisses a tooltip before anything else.
        if (!tooltip_) return false;
        HideTooltip();
        return true;
      }
      CloseDialog();
      return true;
    case Key::Left:
    case Key::Right:
      return MoveAmongChoices(key);
    case Key::PageUp:
    case Key::PageDown:
    case Key::Up:
    case Key::Down:
    case Key::Home:
    case Key::End: {
      if ((key == Key::Home || key == Key::End) && MoveAmongChoices(key)) return true;
      Node* scroller = ScrollerFor(focused_.get());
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
  windowFocused_ = focused;
  if (!focused) {
    PointerLeave();
    HideTooltip();
    return;
  }
  FocusReadingStartIfNone();
}

}  // namespace kv::ui
