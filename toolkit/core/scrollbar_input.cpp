// The scrollbar under the pointer: its thumb is dragged, a click on its track pages towards
// the click, and it is emphasised while hovered or held.
#include <algorithm>

#include "toolkit/core/scroll_state.h"
#include "toolkit/core/ui_runtime.h"

namespace kv::ui {

namespace {

bool IsScroller(const Node& n) { return n.view().scrolls(); }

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

bool UiRuntime::PressScrollbar(Point p) {
  const TrackHit hit = TrackAt(HitTest(p, IsScroller), p, theme_.components.scrollbar);
  if (!hit.scroller) return false;
  auto& s = hit.scroller->Local<ScrollState>();
  if (hit.local.y >= hit.bar.thumb.y && hit.local.y < hit.bar.thumb.bottom()) {
    thumbDrag_ = {hit.scroller, hit.local.y - hit.bar.thumb.y};
    JumpScrollTo(hit.scroller, s.offset);  // a running glide stops under the hand
  } else {
    ScrollBy(hit.scroller, hit.local.y < hit.bar.thumb.y ? -s.pageExtent() : s.pageExtent());
  }
  SetScrollbarHovered(hit.scroller);
  return true;
}

bool UiRuntime::DragThumb(Point p) {
  Node* scroller = thumbDrag_.scroller.get();
  if (!scroller) {
    SetScrollbarHovered(TrackAt(HitTest(p, IsScroller), p, theme_.components.scrollbar).scroller);
    return false;
  }
  auto& s = scroller->Local<ScrollState>();
  const Rect box = scroller->GlobalBounds();
  const ScrollbarGeometry bar = ScrollbarOf(s, {0, 0, box.width, box.height}, theme_.components.scrollbar);
  if (bar.travel > 0) {
    const float top = p.y - box.y - thumbDrag_.grab - theme_.components.scrollbar.margin;
    JumpScrollTo(scroller, std::clamp(top / bar.travel, 0.0f, 1.0f) * s.maxOffset());
  }
  return true;
}

void UiRuntime::EndThumbDrag() {
  if (!thumbDrag_.scroller) return;
  thumbDrag_ = {};
  SetScrollbarHovered(pointer_.x >= 0 ? TrackAt(HitTest(pointer_, IsScroller), pointer_, theme_.components.scrollbar).scroller
                                      : nullptr);
}

void UiRuntime::SetScrollbarHovered(Node* scroller) {
  if (scroller == scrollbarHovered_) return;
  if (Node* was = scrollbarHovered_.get()) {
    Animate(was->Local<ScrollState>().emphasis, 0, theme_.motion.scrollbar);
    ShowScrollbarUntil(was, now());  // it stays a moment after the pointer left
  }
  scrollbarHovered_ = scroller;
  if (scroller) Animate(scroller->Local<ScrollState>().emphasis, 1, theme_.motion.scrollbar);
}

void UiRuntime::ShowScrollbarUntil(Node* scroller, TimePoint restsAt) {
  // With reduced motion the show-and-hide jumps to its end, as every transition does: the
  // thumb stays hidden, and shows only while its track is pointed at or held.
  if (reducedMotion_) return;
  auto& s = scroller->Local<ScrollState>();
  // One value does both: shown at once, then its fade scheduled to start after the linger.
  const TimePoint fadeFrom = std::max(restsAt, now()) + theme_.motion.scrollbarLinger;
  s.presence.JumpTo(1);
  AnimateUntil(s.presence.AnimateTo(0, theme_.motion.scrollbar, fadeFrom));
}

}  // namespace kv::ui
