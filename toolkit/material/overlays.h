#pragma once
// The looks of the layers the runtime puts above the application: a modal dialog over its
// scrim, and a plain tooltip next to the control it explains.
#include <string>

#include "toolkit/core/overlay_views.h"
#include "toolkit/core/view.h"

namespace kv::ui {

// Covers the window with the scrim and centres the dialog in it. Its first child is the
// dialog: a tap outside that child's box closes the dialog (see UiRuntime).
class DialogLayer : public ModalLayer {
 public:
  explicit DialogLayer(ViewPtr dialog) : dialog(std::move(dialog)) {}
  ViewPtr dialog;
  Views Children() const override { return {dialog}; }
  Size Layout(Node& node, const Constraints& c) const override;
  void Paint(const Node& node, PaintContext& paint) const override;
};

class TooltipLayer : public View {
 public:
  TooltipLayer(std::string text, Rect anchor, std::shared_ptr<const AnimatedValue> presence)
      : text(std::move(text)), anchor(anchor), presence(std::move(presence)) {}
  std::string text;
  Rect anchor;  // the control's global bounds
  std::shared_ptr<const AnimatedValue> presence;  // its fade, 0 to 1
  Views Children() const override;
  Size Layout(Node& node, const Constraints& c) const override;
  void Paint(const Node& node, PaintContext& paint) const override;
};

// The layers above, for the runtime.
OverlayViews MaterialOverlayViews();

}  // namespace kv::ui
