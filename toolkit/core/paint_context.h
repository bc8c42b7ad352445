#pragma once
// What a view records its look into: the frame's display list (logical pixels), plus the
// frame's time for animations.
#include "portable/raster/display_list.h"

namespace kv::ui {

class PaintContext {
 public:
  explicit PaintContext(DisplayList& list) : list_(list) {}
  DisplayList& list() { return list_; }
  DisplayList* operator->() { return &list_; }
  void PushTranslation(float dx, float dy) { list_.PushTranslation(dx, dy); }
  void PopTranslation() { list_.PopTranslation(); }

 private:
  DisplayList& list_;
};

}  // namespace kv::ui
