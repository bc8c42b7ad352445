#include "toolkit/core/ui_runtime.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/paint_context.h"

namespace kv::ui {

// The tree's top: the application, the dialogs still leaving, one layer per open dialog,
// then the tooltip.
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

UiRuntime::UiRuntime(Services services, Theme theme, OverlayViews overlays)
    : services_(services), theme_(std::move(theme)), overlays_(std::move(overlays)) {}

UiRuntime::~UiRuntime() {
  if (snackTimer_) scheduler().CancelTimer(snackTimer_);
  if (tooltipTimer_) scheduler().CancelTimer(tooltipTimer_);
  root_.reset();
}

void UiRuntime::SetTheme(Theme theme) {
  theme_ = std::move(theme);
  ShowSystemContrast();
  if (root_) root_->MarkNeedsBuild();
  needsLayout_ = true;
  RequestFrame();
}

// Turned on or off while the user looks, the contrast theme's colours ease in or out over
// the theme change; the first word, before anything was shown, and reduced motion take it
// at once. Going out, its colours stay until they have faded.
void UiRuntime::SetSystemContrast(std::optional<SystemContrast> contrast) {
  if (contrast == systemContrast_) return;
  systemContrast_ = contrast;
  if (contrast) fadingContrast_ = contrast;
  const float target = contrast ? 1.0f : 0.0f;
  if (framesPainted_ == 0) {
    contrastShown_.JumpTo(target);
  } else {
    Animate(contrastShown_, target, Transition{theme_.themeChangeDuration, theme_.motion.standard});
  }
  SetTheme(theme_);
}

void UiRuntime::ShowSystemContrast() {
  const float shown = contrastShown_.At(now());
  if (!systemContrast_ && shown <= 0) fadingContrast_.reset();
  theme_.systemContrast = fadingContrast_;
  theme_.systemContrastShown = shown;
}

void UiRuntime::AdoptAppSettings(std::string title, Theme theme) {
  title_ = std::move(title);
  theme_ = std::move(theme);
  ShowSystemContrast();
}

void UiRuntime::SetRoot(ViewPtr root) {
  app_ = std::move(root);
  RebuildRoot();
  // The window may have been activated before there was a page to put the focus on.
  FocusReadingStartIfNone();
}

ViewPtr UiRuntime::MakeRootView() const {
  Views layers;
  for (const auto* list : {&closingDialogs_, &dialogs_}) {
    for (auto& d : *list) {
      std::shared_ptr<ModalLayer> layer = overlays_.dialog(d->view);
      layer->key = "dialog-" + std::to_string(d->id);
      layer->presence = d->presence;
      layers.push_back(std::move(layer));
    }
  }
  for (const auto* tip : {&leavingTooltip_, &tooltip_}) {
    if (!*tip) continue;
    // Keyed by its showing: another tooltip is another node, not this one renamed.
    layers.push_back(Make<Keyed>("tooltip-" + std::to_string((*tip)->id),
                                 overlays_.tooltip((*tip)->text, (*tip)->anchor, (*tip)->presence)));
  }
  return Make<RootView>(app_, std::move(layers));
}

void UiRuntime::RebuildRoot() {
  if (!app_) return;
  ReplaceRootView();
  RequestFrame();
}

void UiRuntime::ReplaceRootView() {
  ViewPtr view = MakeRootView();
  NoteFocusBeforeRebuild();
  ++rebuildDepth_;
  if (root_ && Node::CanUpdate(root_->view(), *view)) {
    root_->Update(std::move(view));
  } else {
    root_.reset();
    root_ = Node::For(std::move(view));
    root_->Mount(nullptr, this);
  }
  --rebuildDepth_;
  needsLayout_ = true;
  MoveFocusIfLost();
}

void UiRuntime::SetViewport(Size logical, float scale) {
  if (logical == viewport_ && scale == scale_) return;
  viewport_ = logical;
  scale_ = scale;
  needsLayout_ = true;
  HideTooltip();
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

void UiRuntime::Update() {
  if (!root_) return;
  if (!dirty_.empty()) NoteFocusBeforeRebuild();
  ++rebuildDepth_;
  // Shallow nodes first: rebuilding a parent rebuilds its subtree, and may drop nodes
  // that were also waiting (their handles then give null).
  while (!dirty_.empty()) {
    std::erase_if(dirty_, [](const NodeHandle& n) { return !n; });
    if (dirty_.empty()) break;
    auto it = std::min_element(dirty_.begin(), dirty_.end(),
                               [](const NodeHandle& a, const NodeHandle& b) { return a->depth() < b->depth(); });
    Node* node = it->get();
    dirty_.erase(it);
    if (node->needsBuild()) node->Rebuild();
  }
  --rebuildDepth_;
  root_->Layout(Constraints::Tight(viewport_));
  needsLayout_ = false;
  MoveFocusIfLost();
}

void UiRuntime::Frame(DisplayList& list, TimePoint shownAt) {
  shownAt_ = std::max(shownAt, now());
  DropEndedLayers();
  frameRequested_ = false;
  ShowSystemContrast();
  Update();
  list.Clear();
  // While a dialog is shown, its scrim and the dialog change over a page that mostly stays
  // still: the page is recorded as a kept group, which the frame renderer keeps as a surface
  // of its own and redraws only where the page changes. The root sits at the origin, so its
  // children are painted as it would paint them.
  const bool keepPage = root_ && root_->childCount() > 1 && (!dialogs_.empty() || !closingDialogs_.empty());
  if (keepPage) list.PushKeptGroup();
  list.FillRect({0, 0, viewport_.width, viewport_.height}, theme_.pageBackground);
  PaintContext paint(list);
  if (keepPage) {
    root_->child(0).Paint(paint);
    list.PopOpacity();
    for (size_t i = 1; i < root_->childCount(); ++i) root_->child(i).Paint(paint);
  } else if (root_) {
    root_->Paint(paint);
  }
  ++framesPainted_;
  if (now() < animateUntil_) RequestFrame();
}

}  // namespace kv::ui
