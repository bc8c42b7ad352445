#pragma once
// Plain painted views: a panel with a colour and rounded corners, a linear gradient box.
#include <vector>

#include "portable/raster/color.h"
#include "portable/raster/display_list.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/insets.h"

namespace kv::ui {

// A rounded, filled box around its child, with inner spacing.
class Panel : public View {
 public:
  Panel(Color color, float radius, Insets padding, ViewPtr child)
      : color(color), radius(radius), padding(padding), child(std::move(child)) {}
  Color color;
  float radius;
  Insets padding;
  ViewPtr child;
  Views Children() const override { return {child}; }
  Size Layout(Node& node, const Constraints& c) const override;
  void Paint(const Node& node, PaintContext& paint) const override;
};

// Fills all the space it is given with a vertical gradient (top to bottom).
class VerticalGradient : public View {
 public:
  explicit VerticalGradient(std::vector<GradientStop> stops) : stops(std::move(stops)) {}
  std::vector<GradientStop> stops;
  Size Layout(Node& node, const Constraints& c) const override;
  void Paint(const Node& node, PaintContext& paint) const override;
};

// Clips its child to a rounded rectangle of its own size.
class RoundedClip : public View {
 public:
  RoundedClip(float radius, ViewPtr child) : radius(radius), child(std::move(child)) {}
  float radius;
  ViewPtr child;
  Views Children() const override { return {child}; }
  void Paint(const Node& node, PaintContext& paint) const override;
  bool clipsHits() const override { return true; }
};

}  // namespace kv::ui
