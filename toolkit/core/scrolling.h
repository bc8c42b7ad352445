#pragma once
// Scrolling views moved by input: the wheel, keys and focus glide them, revealing a node
// scrolls it into view, and the scrollbar under the pointer is emphasised, paged by a click
// on its track and dragged by its thumb. The runtime finds which scrolling view the pointer
// is over; this part moves it.
#include <functional>

#include "portable/raster/geometry.h"
#include "toolkit/core/frame_scheduler.h"
#include "toolkit/core/node_handle.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

class Node;

// The nearest scrolling view from `node` up (itself included), or null.
Node* ScrollerFor(Node* node);

class Scrolling {
 public:
  // `layOut` builds and lays the tree out, so that a node is revealed where it now stands.
  Scrolling(FrameScheduler& frames, const Theme& theme, std::function<void()> layOut)
      : frames_(frames), theme_(theme), layOut_(std::move(layOut)) {}

  // Glides by `delta` from where it is heading; false when it cannot move.
  bool ScrollBy(Node* scroller, float delta);
  // To `offset` (clamped to its content), as a wheel notch would; false when it did not move.
  bool ScrollTo(Node* scroller, float offset);
  // Scrolls the nearest scrolling ancestor so that `node` is visible.
  void Reveal(Node* node);

  // A press at `p` (global) on the track of `scroller`, the scrolling view under it, if
  // any: on the thumb it starts a drag, elsewhere it pages towards the press. False when
  // the press is not on a track.
  bool Press(Node* scroller, Point p);
  bool dragging() const { return static_cast<bool>(drag_.scroller); }
  // While the thumb is held: moves the content with the pointer.
  void Drag(Point p);
  // The thumb is let go; the pointer is over `scroller` now (null: it left the window).
  void EndDrag(Node* scroller, Point p);
  // The pointer moved over `scroller` (or none) at `p`: its track is emphasised while pointed at.
  void Hover(Node* scroller, Point p);

 private:
  void JumpTo(Node* scroller, float offset);  // at once (a dragged thumb)
  void SetHovered(Node* scroller);
  // Shows the scroller's thumb now and keeps it until a moment after `restsAt`, then fades it
  // (nothing with reduced motion: the thumb's end state is hidden).
  void ShowUntil(Node* scroller, TimePoint restsAt);

  FrameScheduler& frames_;
  const Theme& theme_;
  std::function<void()> layOut_;
  struct ThumbDrag {
    NodeHandle scroller;
    float grab = 0;  // from the thumb's top to the pointer
  } drag_;
  NodeHandle hovered_;  // the scroller whose track the pointer is on
};

}  // namespace kv::ui
