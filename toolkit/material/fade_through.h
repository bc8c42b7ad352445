#pragma once
// Content that changes with a fade-through: when the content's key changes, what was shown
// fades out (as it was last drawn), then the new content fades in.
#include "toolkit/core/view.h"

namespace kv::ui {

class FadeThrough : public View {
 public:
  FadeThrough(int contentKey, ViewPtr child) : contentKey(contentKey), child(std::move(child)) {}
  int contentKey;  // a new value starts the transition
  ViewPtr child;

  std::unique_ptr<Node> CreateNode() const override;
  Views Children() const override { return {child}; }
  void Paint(const Node& node, PaintContext& paint) const override;
};

}  // namespace kv::ui
