// The scrollbar under the pointer: its thumb is dragged, a click on its track pages towards
// the click, and it is emphasised while hovered or held.
#include <algorithm>

#include "toolkit/core/node.h"
#include "toolkit/core/scroll_state.h"
#include "toolkit/core/scrolling.h"

namespace kv::ui {

namespace {

struct TrackHit {
  Node* scroller = nullptr;
  ScrollbarGeometry bar;
  Point local;  // the pointer in the scroller's coordinates
};

TrackHit TrackAt(Node* scroller, Point p, const ScrollbarTokens& tokens) {
  if (!scroller) return {};
  const Rect box = scroller->GlobalBounds();
  const Point local{p.x - box.x, p.y - box.y};
  const ScrollbarGeometry bar = ScrollbarOf(scroller->Local<ScrollState>(), {0, 0, box.width, box.height}, tokens);
  if (!bar.Shown() || !bar.track.Contains(local)) return {};
  return {scroller, bar, local};
}

}  // namespace

bool Scrolling::Press(Node* scroller, Point p) {
  const TrackHit hit = TrackAt(scroller, p, theme_.components.scrollbar);
  if (!hit.scroller) return false;
  auto& s = hit.scroller->Local<ScrollState>();
  if (hit.local.y >= hit.bar.thumb.y && hit.local.y < hit.bar.thumb.bottom()) {
    drag_ = {hit.scroller, hit.local.y - hit.bar.thumb.y};
    JumpTo(hit.scroller, s.offset);  // a running glide stops under the hand
  } else {
    ScrollBy(hit.scroller, hit.local.y < hit.bar.thumb.y ? -s.pageExtent() : s.pageExtent());
  }
  SetHovered(hit.scroller);
  return true;
}

void Scrolling::Drag(Point p) {
  Node* scroller = drag_.scroller.get();
  if (!scroller) return;
  auto& s = scroller->Local<ScrollState>();
  const Rect box = scroller->GlobalBounds();
  const ScrollbarGeometry bar = ScrollbarOf(s, {0, 0, box.width, box.height}, theme_.components.scrollbar);
  if (bar.travel > 0) {
    const float top = p.y - box.y - drag_.grab - theme_.components.scrollbar.margin;
    JumpTo(scroller, std::clamp(top / bar.travel, 0.0f, 1.0f) * s.maxOffset());
  }
}

void Scrolling::EndDrag(Node* scroller, Point p) {
  if (!dragging()) return;
  drag_ = {};
  Hover(scroller, p);
}

void Scrolling::Hover(Node* scroller, Point p) {
  SetHovered(TrackAt(scroller, p, theme_.components.scrollbar).scroller);
}

void Scrolling::SetHovered(Node* scroller) {
  if (scroller == hovered_) return;
  if (Node* was = hovered_.get()) {
    frames_.Animate(was->Local<ScrollState>().emphasis, 0, theme_.motion.scrollbar);
    ShowUntil(was, frames_.now());  // it stays a moment after the pointer left
  }
  hovered_ = scroller;
  if (scroller) frames_.Animate(scroller->Local<ScrollState>().emphasis, 1, theme_.motion.scrollbar);
}

}  // namespace kv::ui
