#pragma once
#include "toolkit/core/node.h"

namespace kv::ui {

// A scrolling view's position, kept on its node across rebuilds (logical pixels).
struct ScrollState : NodeLocal {
  float offset = 0;          // 0 .. contentExtent - viewportExtent
  float contentExtent = 0;   // height of everything inside
  float viewportExtent = 0;  // height of the visible part
};

}  // namespace kv::ui
