#pragma once
// The looks of the runtime's overlays. The runtime keeps their state (the open dialogs, the
// tooltip shown) and routes input around them; the component library above the core
// supplies the views that draw them, so the core depends on no look.
#include <functional>
#include <memory>
#include <string>

#include "portable/raster/geometry.h"
#include "toolkit/core/view.h"

namespace kv::ui {

// A layer over the whole window that takes every pointer event inside it: nothing below it
// is reached. Its first child is its content; a tap outside that child is a tap on the
// barrier, which closes the layer.
class ModalLayer : public View {};

struct OverlayViews {
  // Covers the window and holds `dialog` as its first child.
  std::function<std::shared_ptr<ModalLayer>(ViewPtr dialog)> dialog;
  // A tooltip with `text` beside `anchor`, the control's global bounds.
  std::function<ViewPtr(std::string text, Rect anchor)> tooltip;
};

}  // namespace kv::ui
