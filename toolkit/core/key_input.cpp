// Keys and the window's focus: Tab order, pressing with Enter and Space, closing with
// Escape, moving among a group's choices with Left/Right/Home/End, scrolling with the page
// and arrow keys; and what follows the keyboard focus (its tooltip, revealing it).
#include "toolkit/core/ui_runtime.h"

#include <algorithm>

#include "toolkit/core/scroll_state.h"

namespace kv::ui {

void UiRuntime::FocusMoved(Node* node, bool visible) {
  // A tooltip follows keyboard focus as it follows the pointer; one that belonged to
  // the focus goes when the focus moves on.
  overlays_.FollowFocus(node, visible, hovered_.get());
  if (node && visible) scrolling_.Reveal(node);
  RequestFrame();
}

bool UiRuntime::KeyDown(Key key, Modifiers modifiers) {
  Update();
  switch (key) {
    case Key::Tab: {
      auto order = focus_.Order();
      if (order.empty()) return false;
      auto it = std::find(order.begin(), order.end(), focus_.focused());
      Node* next;
      if (it == order.end()) next = modifiers.shift ? order.back() : order.front();
      else if (modifiers.shift) next = it == order.begin() ? order.back() : *(it - 1);
      else next = (it + 1 == order.end()) ? order.front() : *(it + 1);
      HideTooltip();
      focus_.Set(next, true);
      return true;
    }
    case Key::Enter:
    case Key::Space: {
      Node* control = focus_.focused();
      if (!control || !control->view().interaction()) return false;
      auto onPress = control->view().interaction()->onPress;
      if (!control->interaction.focused) focus_.Set(control, true);
      // A key press ripples from the control's centre.
      const Rect box = control->GlobalBounds();
      StartRipple(control, {box.x + box.width / 2, box.y + box.height / 2});
      ReleaseRipple(control);
      if (onPress) onPress();
      return true;
    }
    case Key::Escape:
      if (overlays_.openDialogs() == 0) {
        // Escape dismisses a tooltip before anything else.
        if (!overlays_.tooltip()) return false;
        HideTooltip();
        return true;
      }
      CloseDialog();
      return true;
    case Key::Left:
    case Key::Right:
      return focus_.MoveAmongChoices(key);
    case Key::PageUp:
    case Key::PageDown:
    case Key::Up:
    case Key::Down:
    case Key::Home:
    case Key::End:
      if ((key == Key::Home || key == Key::End) && focus_.MoveAmongChoices(key)) return true;
      return ScrollByKey(key);
    case Key::Other:
      return false;
  }
  return false;
}

bool UiRuntime::ScrollByKey(Key key) {
  Node* scroller = ScrollerFor(focus_.focused());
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
  scrolling_.ScrollBy(scroller, delta);
  return true;
}

void UiRuntime::WindowFocusChanged(bool focused) {
  focus_.SetWindowFocused(focused);
  if (!focused) {
    PointerLeave();
    HideTooltip();
    return;
  }
  focus_.FocusReadingStartIfNone();
}

}  // namespace kv::ui
