#pragma once
// The looks of the runtime's overlays. The runtime keeps their state (the open dialogs, the
// tooltip shown) and routes input around them; the component library above the core
// supplies the views that draw them, so the core depends on no look.
#include <functional>
#include <memory>
#include <string>

#include "portable/raster/geometry.h"
#include "toolkit/core/animated_value.h"
#include "toolkit/core/view.h"

namespace kv::ui {

// A layer over the whole window that takes every pointer event inside it: nothing below it
// is reached. Its first child is its content; a tap outside that child is a tap on the
// barrier, which closes the layer. `presence` (set by the runtime) runs from 0 to 1 as it
// enters and back to 0 as it leaves; while leaving it takes no input.
class ModalLayer : public View {
 public:
  std::shared_ptr<const AnimatedValue> presence;
};

struct OverlayViews {
  // Covers the window and holds `dialog` as its first child.
  std::function<std::shared_ptr<ModalLayer>(ViewPtr dialog)> dialog;
  // A tooltip with `text` beside `anchor`, the control's global bounds, shown as far as
  // `presence` says (0 to 1, fading in and out).
  std::function<ViewPtr(std::string text, Rect anchor, std::shared_ptr<const AnimatedValue> presence)> tooltip;
};

}  // namespace kv::ui
