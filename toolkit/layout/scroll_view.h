#pragma once
// A vertically scrolling view: its child takes the width it is given and any height; the
// view shows a window onto it, moved by the mouse wheel, Page Up/Down and the keyboard
// focus, with a scrollbar when the content overflows.
#include "toolkit/core/semantics.h"
#include "toolkit/core/view.h"

namespace kv::ui {

class ScrollView : public View {
 public:
  explicit ScrollView(ViewPtr child) : child(std::move(child)) { semantics.role = SemanticsRole::ScrollArea; }
  ViewPtr child;
  // Other content under the same view (another tab, say): a new value shows it from its
  // top at once, while the view and what transitions inside it live on.
  int contentKey = 0;
  // What assistive technology reads it as: a scroll area, unless it is set to be a page to
  // be read (a document), with its name and description.
  SemanticsInfo semantics;
  Views Children() const override { return {child}; }
  Size Layout(Node& node, const Constraints& c) const override;
  void Paint(const Node& node, PaintContext& paint) const override;
  bool scrolls() const override { return true; }
  bool clipsHits() const override { return true; }
  bool Describe(const Node&, SemanticsInfo& info) const override {
    info = semantics;
    return true;
  }
};

}  // namespace kv::ui
