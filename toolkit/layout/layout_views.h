#pragma once
// Views that only arrange other views: padding, fixed sizes and gaps, columns and rows,
// stacks with positioned children, alignment, a maximum width.
#include <optional>

#include "toolkit/core/node.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/insets.h"

namespace kv::ui {

// Alignment inside a box: (-1, -1) top left, (0, 0) centre, (1, 1) bottom right.
struct Alignment {
  float x = 0, y = 0;
  static constexpr Alignment Center() { return {0, 0}; }
  static constexpr Alignment TopCenter() { return {0, -1}; }
  static constexpr Alignment TopStart() { return {-1, -1}; }
  static constexpr Alignment CenterStart() { return {-1, 0}; }
  Point Place(Size inner, Size outer) const {
    return {(outer.width - inner.width) * (x + 1) / 2, (outer.height - inner.height) * (y + 1) / 2};
  }
};

class Padding : public View {
 public:
  Padding(Insets insets, ViewPtr child) : insets(insets), child(std::move(child)) {}
  Insets insets;
  ViewPtr child;
  Views Children() const override { return {child}; }
  Size Layout(Node& node, const Constraints& c) const override;
};

// A box of a fixed width and/or height; with no child it is empty space (a gap).
class SizedBox : public View {
 public:
  SizedBox(std::optional<float> width, std::optional<float> height, ViewPtr child = nullptr)
      : width(width), height(height), child(std::move(child)) {}
  std::optional<float> width, height;
  ViewPtr child;
  Views Children() const override { return {child}; }
  Size Layout(Node& node, const Constraints& c) const override;
};
ViewPtr Gap(float height);
ViewPtr HorizontalGap(float width);

enum class CrossAxis { Start, Center, End, Stretch };
enum class MainAxis { Start, Center, End, SpaceBetween };

// Takes the free main-axis space of a Column or Row in proportion to `flex`.
class Flexible : public View {
 public:
  Flexible(ViewPtr child, float flex = 1) : child(std::move(child)), flex(flex) {}
  ViewPtr child;
  float flex;
  Views Children() const override { return {child}; }
};

// Children one after another, vertically (Column) or horizontally (Row).
class Flex : public View {
 public:
  enum class Direction { Vertical, Horizontal };
  Flex(Direction direction, Views children, CrossAxis cross = CrossAxis::Start, MainAxis main = MainAxis::Start,
       bool shrinkMain = true)
      : direction(direction), children(std::move(children)), cross(cross), main(main), shrinkMain(shrinkMain) {}
  Direction direction;
  Views children;
  CrossAxis cross;
  MainAxis main;
  bool shrinkMain;  // take only the space the children need along the main axis
  Views Children() const override { return children; }
  Size Layout(Node& node, const Constraints& c) const override;
};
ViewPtr Column(Views children, CrossAxis cross = CrossAxis::Start, MainAxis main = MainAxis::Start);
ViewPtr Row(Views children, CrossAxis cross = CrossAxis::Center, MainAxis main = MainAxis::Start);

// Places a child inside a positioned Stack by its edges; unset edges leave it free.
class Positioned : public View {
 public:
  explicit Positioned(ViewPtr child) : child(std::move(child)) {}
  std::optional<float> left, top, right, bottom;
  ViewPtr child;
  Views Children() const override { return {child}; }
};

// Children on top of each other; non-positioned ones are aligned, and the stack takes
// the size of the largest non-positioned child (or all the space when `expand`).
class Stack : public View {
 public:
  Stack(Views children, Alignment alignment = Alignment::TopStart(), bool expand = false)
      : children(std::move(children)), alignment(alignment), expand(expand) {}
  Views children;
  Alignment alignment;
  bool expand;
  Views Children() const override { return children; }
  Size Layout(Node& node, const Constraints& c) const override;
};

// Aligns its child within the space it is given (all of it when bounded).
class Align : public View {
 public:
  Align(Alignment alignment, ViewPtr child) : alignment(alignment), child(std::move(child)) {}
  Alignment alignment;
  ViewPtr child;
  Views Children() const override { return {child}; }
  Size Layout(Node& node, const Constraints& c) const override;
};
ViewPtr Center(ViewPtr child);

// Keeps its child at most `maxWidth` wide.
class MaxWidth : public View {
 public:
  MaxWidth(float maxWidth, ViewPtr child) : maxWidth(maxWidth), child(std::move(child)) {}
  float maxWidth;
  ViewPtr child;
  Views Children() const override { return {child}; }
  Size Layout(Node& node, const Constraints& c) const override;
};

}  // namespace kv::ui
