#include "toolkit/core/ui_runtime.h"

#include <algorithm>
#include <cmath>

#include "toolkit/material/overlays.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/scroll_state.h"

namespace kv::ui {

namespace {

constexpr Milliseconds kTooltipDelay{500};
// Snack bars fade in and out over this time, on top of their display duration.
constexpr Milliseconds kSnackBarTransition{250};

bool IsPressable(const Node& n) {
  const Interaction* i = n.view().interaction();
  return i != nullptr;
}
bool IsScroller(const Node& n) { return n.view().scrolls(); }

}  // namespace

// The tree's top: the application, then one layer per open dialog, then the tooltip.
class UiRuntime::RootView : public View {
 public:
  RootView(ViewPtr app, Views layers) : app(std::move(app)), layers(std::move(layers)) {}
  ViewPtr app;
  Views layers;
  Views Children() const override {
    Views all{app};
    all.insert(all.end(), layers.begin(), layers.end());
    return all;
  }
  Size Layout(Node& node, const Constraints& c) const override {
    for (auto& child : node.children()) {
      child->Layout(c);
      child->offset = {};
    }
    return {c.maxWidth, c.maxHeight};
  }
};

UiRuntime::UiRuntime(Services services, Theme theme) : services_(services), theme_(std::move(theme)) {}

UiRuntime::~UiRuntime() {
  if (snackTimer_) scheduler().CancelTimer(snackTimer_);
  if (tooltipTimer_) scheduler().CancelTimer(tooltipTimer_);
  root_.reset();
}

void UiRuntime::SetTheme(Theme theme) {
  theme_ = std::move(theme);
  if (root_) root_->MarkNeedsBuild();
  needsLayout_ = true;
  RequestFrame();
}

void UiRuntime::AdoptAppSettings(std::string title, Theme theme, Locale locale) {
  title_ = std::move(title);
  theme_ = std::move(theme);
  locale_ = std::move(locale);
}

void UiRuntime::SetRoot(ViewPtr root) {
  app_ = std::move(root);
  RebuildRoot();
}

ViewPtr UiRuntime::MakeRootView() const {
  Views layers;
  for (auto& d : dialogs_) {
    auto layer = std::make_shared<DialogLayer>(d->view);
    layer->key = "dialog-" + std::to_string(d->id);
    layers.push_back(std::move(layer));
  }
  if (tooltip_) layers.push_back(Make<TooltipLayer>(tooltip_->text, tooltip_->anchor));
  return Make<RootView>(app_, std::move(layers));
}

void UiRuntime::RebuildRoot() {
  if (!app_) return;
  ViewPtr view = MakeRootView();
  if (root_ && Node::CanUpdate(root_->view(), *view)) {
    root_->Update(std::move(view));
  } else {
    root_.reset();
    root_ = Node::For(std::move(view));
    root_->Mount(nullptr, this);
  }
  needsLayout_ = true;
  RequestFrame();
}

void UiRuntime::SetViewport(Size logical, float scale) {
  if (logical == viewport_ && scale == scale_) return;
  viewport_ = logical;
  scale_ = scale;
  needsLayout_ = true;
  HideTooltip();
  RequestFrame();
}

void UiRuntime::SetSafeInsets(float left, float top, float right, float bottom) {
  safeInsets_ = {left, top, right, bottom};
  if (root_) root_->MarkNeedsBuild();
  needsLayout_ = true;
  RequestFrame();
}

void UiRuntime::SetFrameRequestHook(std::function<void()> hook) {
  frameHook_ = std::move(hook);
  if (NeedsFrame() && frameHook_) frameHook_();
}

bool UiRuntime::NeedsFrame() const {
  return frameRequested_ || needsLayout_ || !dirty_.empty() || now() < animateUntil_;
}

void UiRuntime::RequestFrame() {
  if (frameRequested_) return;
  frameRequested_ = true;
  if (frameHook_) frameHook_();
}

void UiRuntime::AnimateUntil(TimePoint until) {
  if (until > animateUntil_) animateUntil_ = until;
  RequestFrame();
}

void UiRuntime::ScheduleRebuild(Node* node) {
  dirty_.push_back(node);
  needsLayout_ = true;
  RequestFrame();
}

void UiRuntime::ForgetNode(Node* node) {
  std::erase(dirty_, node);
  std::erase(snackListeners_, node);
  if (hovered_ == node) hovered_ = nullptr;
  if (pressed_ == node) pressed_ = nullptr;
  if (focused_ == node) focused_ = nullptr;
  for (auto& d : dialogs_) {
    if (d->previousFocus == node) d->previousFocus = nullptr;
  }
  if (tooltipNode_ == node) {
    tooltipNode_ = nullptr;
    if (tooltipTimer_) scheduler().CancelTimer(std::exchange(tooltipTimer_, 0));
  }
}

void UiRuntime::Update() {
  if (!root_) return;
  // Shallow nodes first: rebuilding a parent rebuilds its subtree, and may drop nodes
  // that were also waiting (ForgetNode takes them off the list).
  while (!dirty_.empty()) {
    auto it = std::min_element(dirty_.begin(), dirty_.end(), [](Node* a, Node* b) { return a->depth() < b->depth(); });
    Node* node = *it;
    dirty_.erase(it);
    if (node->needsBuild()) node->Rebuild();
  }
  root_->Layout(Constraints::Tight(viewport_));
  needsLayout_ = false;
}

void UiRuntime::Frame(DisplayList& list) {
  frameRequested_ = false;
  Update();
  list.Clear();
  list.FillRect({0, 0, viewport_.width, viewport_.height}, theme_.pageBackground);
  if (root_) {
    PaintContext paint(list);
    root_->Paint(paint);
  }
  if (now() < animateUntil_) RequestFrame();
}

// ---- hit testing and pointer input ----

namespace {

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
    if (dynamic_cast<const DialogLayer*>(&node.view())) consumed = true;
  }
  return nullptr;
}

}  // namespace

Node* UiRuntime::ScopeRoot() const {
  if (!root_) return nullptr;
  if (!dialogs_.empty() && root_->childCount() > dialogs_.size()) return &root_->child(dialogs_.size());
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
  if (hovered_) hovered_->interaction.hovered = false;
  hovered_ = node;
  if (hovered_) hovered_->interaction.hovered = true;
  cursor_ = hovered_ && hovered_->view().interaction()->onPress ? Cursor::Hand : Cursor::Arrow;
  HideTooltip();
  if (hovered_ && !hovered_->view().interaction()->tooltip.empty()) StartTooltipTimer(hovered_);
  RequestFrame();
}

void UiRuntime::PointerMove(Point p) {
  pointer_ = p;
  Update();
  SetHovered(HitTest(p, IsPressable));
}

void UiRuntime::PointerLeave() {
  pointer_ = {-1, -1};
  SetHovered(nullptr);
  if (pressed_) {
    pressed_->interaction.pressed = false;
    pressed_ = nullptr;
  }
}

void UiRuntime::PointerDown(Point p) {
  pointer_ = p;
  Update();
  HideTooltip();
  if (!dialogs_.empty()) {
    // A tap on the barrier, outside the dialog itself, closes it.
    Node* layer = ScopeRoot();
    if (layer && layer->childCount() > 0 && !layer->child(0).GlobalBounds().Contains(p)) {
      CloseDialog();
      return;
    }
  }
  Node* target = HitTest(p, IsPressable);
  SetHovered(target);
  if (target && target->view().interaction()->onPress) {
    pressed_ = target;
    target->interaction.pressed = true;
    // A click moves focus without showing the ring (the ring is for keyboard users).
    if (target->view().interaction()->focusable) SetFocus(target, false);
  } else if (focused_) {
    SetFocus(nullptr, false);
  }
  RequestFrame();
}

void UiRuntime::PointerUp(Point p) {
  pointer_ = p;
  Node* pressed = std::exchange(pressed_, nullptr);
  if (!pressed) return;
  pressed->interaction.pressed = false;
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
    if (ScrollBy(n, deltaY)) break;
  }
  // The pointer now rests on something else.
  if (pointer_.x >= 0) SetHovered(HitTest(pointer_, IsPressable));
}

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

// ---- keyboard ----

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
  if (focused_) focused_->interaction.focused = false;
  focused_ = node;
  focusVisible_ = visible;
  if (focused_) focused_->interaction.focused = visible;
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
      const float page = std::max(40.0f, s.viewportExtent * 0.875f);
      float delta = 0;
      if (key == Key::PageUp) delta = -page;
      if (key == Key::PageDown) delta = page;
      if (key == Key::Up) delta = -kWheelNotch;
      if (key == Key::Down) delta = kWheelNotch;
      if (key == Key::Home) delta = -s.offset;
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

// ---- dialogs ----

Completion UiRuntime::ShowDialog(ViewPtr dialog) {
  auto entry = std::make_shared<DialogEntry>(
      DialogEntry{nextDialogId_++, std::move(dialog), Completion(scheduler()), focused_, focusVisible_});
  dialogs_.push_back(entry);
  SetFocus(nullptr, false);
  HideTooltip();
  SetHovered(nullptr);
  RebuildRoot();
  return entry->closed;
}

void UiRuntime::CloseDialog() {
  if (dialogs_.empty()) return;
  auto entry = dialogs_.back();
  dialogs_.pop_back();
  pressed_ = nullptr;
  SetHovered(nullptr);
  RebuildRoot();
  // Focus goes back to what had it before, if it is still there.
  SetFocus(entry->previousFocus, entry->previousFocus && entry->previousFocusVisible);
  entry->closed.Complete();
}

// ---- snack bars ----

void UiRuntime::ShowSnackBar(std::string text, Milliseconds duration) {
  snackBars_.push_back({std::move(text), duration, {}});
  if (snackBars_.size() == 1) AdvanceSnackBars();
}

const SnackBarEntry* UiRuntime::currentSnackBar() const { return snackBars_.empty() ? nullptr : &snackBars_.front(); }

void UiRuntime::AdvanceSnackBars() {
  if (snackBars_.empty()) {
    NotifySnackBarListeners();
    return;
  }
  auto& current = snackBars_.front();
  current.shownAt = now();
  AnimateUntil(now() + kSnackBarTransition);
  snackTimer_ = scheduler().SetTimer(current.duration, [this] {
    snackTimer_ = 0;
    snackBars_.erase(snackBars_.begin());
    AdvanceSnackBars();
  });
  NotifySnackBarListeners();
}

void UiRuntime::AddSnackBarListener(Node* node) { snackListeners_.push_back(node); }
void UiRuntime::RemoveSnackBarListener(Node* node) { std::erase(snackListeners_, node); }

void UiRuntime::NotifySnackBarListeners() {
  for (Node* n : snackListeners_) n->MarkNeedsBuild();
  RequestFrame();
}

// ---- tooltips ----

void UiRuntime::StartTooltipTimer(Node* node) {
  tooltipNode_ = node;
  tooltipTimer_ = scheduler().SetTimer(kTooltipDelay, [this] {
    tooltipTimer_ = 0;
    if (!tooltipNode_ || tooltipNode_ != hovered_) return;
    tooltip_ = TooltipState{tooltipNode_->view().interaction()->tooltip, tooltipNode_->GlobalBounds()};
    RebuildRoot();
  });
}

void UiRuntime::HideTooltip() {
  if (tooltipTimer_) scheduler().CancelTimer(std::exchange(tooltipTimer_, 0));
  tooltipNode_ = nullptr;
  if (tooltip_) {
    tooltip_.reset();
    RebuildRoot();
  }
}

}  // namespace kv::ui
