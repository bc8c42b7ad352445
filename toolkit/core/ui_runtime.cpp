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
    : services_(services),
      theme_(std::move(theme)),
      frames_(*services_.scheduler),
      focus_(*this),
      scrolling_(frames_, theme_, [this] { Update(); }),
      overlays_(*this, *services_.scheduler, frames_, theme_, std::move(overlays)) {}

UiRuntime::~UiRuntime() = default;

void UiRuntime::SetTheme(Theme theme) {
  theme_ = std::move(theme);
  ShowSystemContrast();
  if (root_) root_->MarkNeedsBuild();
  frames_.InvalidateLayout();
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
    frames_.Animate(contrastShown_, target, Transition{theme_.themeChangeDuration, theme_.motion.standard});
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
  focus_.FocusReadingStartIfNone();
}

ViewPtr UiRuntime::MakeRootView() const { return Make<RootView>(app_, overlays_.Layers()); }

void UiRuntime::RebuildRoot() {
  if (!app_) return;
  ReplaceRootView();
  RequestFrame();
}

void UiRuntime::ReplaceRootView() {
  ViewPtr view = MakeRootView();
  BeginRebuild();
  if (root_ && Node::CanUpdate(root_->view(), *view)) {
    root_->Update(std::move(view));
  } else {
    root_.reset();
    root_ = Node::For(std::move(view));
    root_->Mount(nullptr, this);
  }
  frames_.InvalidateLayout();
  EndRebuild();
}

void UiRuntime::BeginRebuild() {
  if (rebuildDepth_++ == 0) focus_.NoteBeforeRebuild();
}

void UiRuntime::EndRebuild() {
  if (--rebuildDepth_ == 0) focus_.MoveOnIfLost();
}

void UiRuntime::SetViewport(Size logical, float scale) {
  if (logical == viewport_ && scale == scale_) return;
  viewport_ = logical;
  scale_ = scale;
  frames_.InvalidateLayout();
  HideTooltip();
  RequestFrame();
}

void UiRuntime::Update() {
  if (!root_) return;
  // The focus notes its surroundings only when something is rebuilt.
  if (frames_.HasRebuilds()) BeginRebuild();
  else ++rebuildDepth_;
  frames_.RunRebuilds();
  root_->Layout(Constraints::Tight(viewport_));
  frames_.LaidOut();
  EndRebuild();
}

void UiRuntime::Frame(DisplayList& list, TimePoint shownAt) {
  frames_.SetShownAt(shownAt);
  DropEndedLayers();
  frames_.BeginFrame();
  ShowSystemContrast();
  Update();
  list.Clear();
  // While a dialog is shown, its scrim and the dialog change over a page that mostly stays
  // still: the page is recorded as a kept group, which the frame renderer keeps as a surface
  // of its own and redraws only where the page changes. The root sits at the origin, so its
  // children are painted as it would paint them.
  const bool keepPage = root_ && root_->childCount() > 1 && (overlays_.openDialogs() > 0 || overlays_.closingDialogs() > 0);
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
  frames_.EndFrame();
}

void UiRuntime::DropEndedLayers() {
  if (overlays_.DropEndedLayers() && app_) ReplaceRootView();
}

Completion UiRuntime::ShowDialog(ViewPtr dialog) {
  const DialogEntry& entry = overlays_.PushDialog(std::move(dialog), focus_.focused(), focus_.visible());
  const Completion closed = entry.closed;
  const bool ringShown = entry.openerFocusVisible;
  focus_.Set(nullptr, false);
  HideTooltip();
  SetHovered(nullptr);
  RebuildRoot();
  // Focus moves into the dialog, its ring shown as it was on the control that opened it
  // (a click shows none, a key press does).
  Update();
  const std::vector<Node*> inside = focus_.Order();
  if (!inside.empty()) focus_.Set(inside.front(), ringShown);
  return closed;
}

void UiRuntime::CloseDialog() {
  const std::shared_ptr<DialogEntry> entry = overlays_.PopDialog();
  if (!entry) return;
  pressed_ = nullptr;
  SetHovered(nullptr);
  RebuildRoot();
  // Focus goes back to what had it before, if it is still there.
  Node* opener = entry->opener.get();
  focus_.Set(opener, opener && entry->openerFocusVisible);
  entry->closed.Complete();
}

}  // namespace kv::ui
