#pragma once
// The moving parts of a pressable node's feedback, kept on the node across rebuilds: the
// state layer's opacity fading between hover, focus and rest, and the ripple of the last press.
#include <optional>

#include "portable/raster/geometry.h"
#include "toolkit/core/animated_value.h"

namespace kv::ui {

struct Ripple {
  Point origin;              // where the press landed, in the node's own coordinates
  TimePoint start{};         // it grows from here over the theme's ripple transition
  AnimatedValue presence{1}; // 1 while held; fades to 0 after the release
};

struct InteractionMotion {
  AnimatedValue layer;           // opacity of the hover/focus state layer
  std::optional<Ripple> ripple;  // the last press, until it has faded
};

}  // namespace kv::ui
