/*
 * Sizes and places the children of the toolkit's layout views. Constraints go down from parent to
 * child, sizes come back up, and the parent then sets each child's offset within itself. Flex and
 * Stack must know the sizes of some children before they can lay out the others, so they walk the
 * list more than once. Column, Row, Center and the gaps are shorthands that build these views.
 */
#include "toolkit/layout/layout_views.h"

#include <algorithm>
#include <cmath>

namespace kv::ui {

Size Padding::Layout(Node& node, const Constraints& c) const {
  Size inner{};
  if (node.childCount() > 0) {
    inner = node.child(0).Layout(c.Deflated(insets.horizontal(), insets.vertical()));
    node.child(0).offset = {insets.left, insets.top};
  }
  return {inner.width + insets.horizontal(), inner.height + insets.vertical()};
}

Size SizedBox::Layout(Node& node, const Constraints& c) const {
  Constraints inner = c;
  // A fixed width yields to the parent's limits: 300 within 0 to 200 becomes 200. The inner max
  // keeps the upper bound from falling below the lower one, which std::clamp does not allow.
  if (width) inner.minWidth = inner.maxWidth = std::clamp(*width, c.minWidth, std::max(c.minWidth, c.maxWidth));
  if (height) inner.minHeight = inner.maxHeight = std::clamp(*height, c.minHeight, std::max(c.minHeight, c.maxHeight));
  if (node.childCount() > 0) {
    Size s = node.child(0).Layout(inner);
    node.child(0).offset = {};
    return {width ? inner.maxWidth : s.width, height ? inner.maxHeight : s.height};
  }
  return {width ? inner.maxWidth : c.minWidth, height ? inner.maxHeight : c.minHeight};
}

// The unset axis falls back to the parent's minimum, so a gap takes no width in a column unless
// the column stretches its children.
ViewPtr Gap(float height) { return Make<SizedBox>(std::nullopt, height); }
ViewPtr HorizontalGap(float width) { return Make<SizedBox>(width, std::nullopt); }

namespace {

// Main/cross accessors so one algorithm serves rows and columns.
struct Axes {
  bool vertical;
  float Main(Size s) const { return vertical ? s.height : s.width; }
  float Cross(Size s) const { return vertical ? s.width : s.height; }
  Point At(float main, float cross) const { return vertical ? Point{cross, main} : Point{main, cross}; }
  Size MakeSize(float main, float cross) const { return vertical ? Size{cross, main} : Size{main, cross}; }
  Constraints Make(float minMain, float maxMain, float minCross, float maxCross) const {
    return vertical ? Constraints{minCross, maxCross, minMain, maxMain} : Constraints{minMain, maxMain, minCross, maxCross};
  }
  float MaxMain(const Constraints& c) const { return vertical ? c.maxHeight : c.maxWidth; }
  float MaxCross(const Constraints& c) const { return vertical ? c.maxWidth : c.maxHeight; }
  float MinCross(const Constraints& c) const { return vertical ? c.minWidth : c.minHeight; }
};

}  // namespace

// Children without a flex share are measured first, unlimited along the main axis. What they leave
// is split among the Flexible ones by weight, and a last pass sets the offsets. In a column 600
// high with children of 100 and 50, weights 1 and 2 get 150 and 300.
Size Flex::Layout(Node& node, const Constraints& c) const {
  const Axes ax{direction == Direction::Vertical};
  const float maxMain = ax.MaxMain(c);
  const float maxCross = ax.MaxCross(c);
  const bool stretch = cross == CrossAxis::Stretch && maxCross < kUnbounded;
  const float minCross = stretch ? maxCross : 0;

  float used = 0, totalFlex = 0;
  for (auto& child : node.children()) {
    // An unbounded main axis has no remainder to share, so there a Flexible is measured like any
    // other child. The second pass must test the same condition, or a child would be measured
    // twice or not at all.
    if (auto* f = dynamic_cast<const Flexible*>(&child->view()); f && maxMain < kUnbounded) {
      totalFlex += std::max(0.0f, f->flex);
      continue;
    }
    used += ax.Main(child->Layout(ax.Make(0, kUnbounded, minCross, maxCross)));
  }
  const float free = maxMain < kUnbounded ? std::max(0.0f, maxMain - used) : 0;
  float crossSize = stretch ? maxCross : ax.MinCross(c);
  for (auto& child : node.children()) {
    if (auto* f = dynamic_cast<const Flexible*>(&child->view()); f && maxMain < kUnbounded) {
      const float share = totalFlex > 0 ? free * std::max(0.0f, f->flex) / totalFlex : 0;
      child->Layout(ax.Make(share, share, minCross, maxCross));
      used += share;
    }
    crossSize = std::max(crossSize, ax.Cross(child->size));
  }
  if (maxCross < kUnbounded) crossSize = std::min(crossSize, maxCross);

  // With no bound to fill, the box wraps its children; shrinkMain asks for the same but gives way
  // to any positive flex weight.
  const float mainSize = (shrinkMain && totalFlex == 0) || maxMain >= kUnbounded ? used : maxMain;
  const float slack = std::max(0.0f, mainSize - used);
  float pos = 0, between = 0;
  const size_t n = node.childCount();
  switch (main) {
    case MainAxis::Start: break;
    case MainAxis::Center: pos = slack / 2; break;
    case MainAxis::End: pos = slack; break;
    // Three children with a slack of 60 get 30 between neighbours; a lone child stays at the
    // start, which also avoids dividing by zero.
    case MainAxis::SpaceBetween: between = n > 1 ? slack / float(n - 1) : 0; break;
  }
  for (auto& child : node.children()) {
    float crossPos = 0;
    const float childCross = ax.Cross(child->size);
    if (cross == CrossAxis::Center) crossPos = (crossSize - childCross) / 2;
    if (cross == CrossAxis::End) crossPos = crossSize - childCross;
    child->offset = ax.At(pos, crossPos);
    pos += ax.Main(child->size) + between;
  }
  return ax.MakeSize(mainSize, crossSize);
}

ViewPtr Column(Views children, CrossAxis cross, MainAxis main) {
  return Make<Flex>(Flex::Direction::Vertical, std::move(children), cross, main);
}
ViewPtr Row(Views children, CrossAxis cross, MainAxis main) {
  return Make<Flex>(Flex::Direction::Horizontal, std::move(children), cross, main);
}

Size Stack::Layout(Node& node, const Constraints& c) const {
  Size size = expand && c.HasBoundedWidth() && c.HasBoundedHeight() ? Size{c.maxWidth, c.maxHeight}
                                                                      : Size{c.minWidth, c.minHeight};
  for (auto& child : node.children()) {
    // Positioned children wait for the final size, which they are placed against and do not add
    // to.
    if (dynamic_cast<const Positioned*>(&child->view())) continue;
    Size s = child->Layout(c.Loosened());
    if (!expand) size = {std::max(size.width, s.width), std::max(size.height, s.height)};
  }
  size = c.Constrain(size);
  for (auto& child : node.children()) {
    if (auto* p = dynamic_cast<const Positioned*>(&child->view())) {
      Constraints pc{0, size.width, 0, size.height};
      // Two opposite edges fix the extent: left 10 and right 20 in a stack 100 wide leave 70. For
      // the offset, left wins over right, and the alignment decides when neither is set.
      if (p->left && p->right) pc.minWidth = pc.maxWidth = std::max(0.0f, size.width - *p->left - *p->right);
      if (p->top && p->bottom) pc.minHeight = pc.maxHeight = std::max(0.0f, size.height - *p->top - *p->bottom);
      Size s = child->Layout(pc);
      float x = p->left ? *p->left : (p->right ? size.width - *p->right - s.width : alignment.Place(s, size).x);
      float y = p->top ? *p->top : (p->bottom ? size.height - *p->bottom - s.height : alignment.Place(s, size).y);
      child->offset = {x, y};
    } else {
      child->offset = alignment.Place(child->size, size);
    }
  }
  return size;
}

Size Align::Layout(Node& node, const Constraints& c) const {
  Size inner{};
  if (node.childCount() > 0) inner = node.child(0).Layout(c.Loosened());
  // An unbounded axis has no spare room to align in, so it takes the child's own extent.
  Size size{c.HasBoundedWidth() ? c.maxWidth : inner.width, c.HasBoundedHeight() ? c.maxHeight : inner.height};
  size = c.Constrain(size);
  if (node.childCount() > 0) node.child(0).offset = alignment.Place(inner, size);
  return size;
}

ViewPtr Center(ViewPtr child) { return Make<Align>(Alignment::Center(), std::move(child)); }

Size MaxWidth::Layout(Node& node, const Constraints& c) const {
  Constraints inner = c;
  inner.maxWidth = std::min(c.maxWidth, maxWidth);
  // The minimum comes down with the maximum so the two never cross: a tight 800 under a limit of
  // 600 becomes a tight 600.
  inner.minWidth = std::min(c.minWidth, inner.maxWidth);
  Size s{};
  if (node.childCount() > 0) {
    s = node.child(0).Layout(inner);
    node.child(0).offset = {};
  }
  return s;
}

}  // namespace kv::ui
