#include "portable/raster/frame_renderer.h"

#include <algorithm>
#include <utility>

#include "portable/raster/canvas.h"
#include "portable/raster/display_list_cursor.h"

namespace kv {
namespace {

// Where the kept group that opens `list` ends (its pop), or 0 when the list does not open
// with one, leaves it open, or leaves a clip or translation of it open: what follows the
// group would be drawn through that, so the two parts cannot be drawn apart.
size_t KeptGroupEnd(const DisplayList& list) {
  DisplayListCursor at(list, 1, {});
  if (!at.Next() || at.index() != 0) return 0;
  const auto* push = std::get_if<draw::PushGroup>(&at.command());
  if (!push || push->kind != GroupKind::kKept || Canvas::LayerAlpha(push->opacity) != 255) return 0;
  DisplayListCursor content = DisplayListCursor::GroupContent(at);
  while (content.Next()) {
  }
  return content.closed() && content.balanced() ? content.index() : 0;
}

void CopyRect(ConstPixelView from, PixelView to, const IntRect& r) {
  for (int y = r.y0; y < r.y1; ++y) std::copy_n(from.Row(y) + r.x0, r.width(), to.Row(y) + r.x0);
}

}  // namespace

void FrameRenderer::Rest() {
  frames_.rasterizer.ReleaseKeptPixels();
  if (kept_) kept_->redraw().rasterizer.ReleaseKeptPixels();
}

size_t FrameRenderer::keptBytes() const {
  return frames_.rasterizer.keptBytes() + (kept_ ? kept_->redraw().rasterizer.keptBytes() : 0);
}

std::span<const IntRect> FrameRenderer::Render(const DisplayList& list, PixelView target, float scale,
                                               Color background) {
  if (target.Empty() || target.pixels == nullptr) return {};
  if (target.pixels != pixels_ || target.stride != stride_) frames_.damage.Invalidate();
  pixels_ = target.pixels;
  stride_ = target.stride;
  if (const size_t end = KeptGroupEnd(list); end != 0) return RenderOverKept(list, end, target, scale, background);
  if (!kept_) return frames_.Render(list, target, scale, background);
  std::vector<IntRect> shown = TakeBackKept(target, scale, background);
  const std::span<const IntRect> drawn = frames_.Render(list, target, scale, background);
  shown.insert(shown.end(), drawn.begin(), drawn.end());
  rects_ = CoalesceDamage(std::move(shown), target.width, target.height, FrameDamage::kMaxRects);
  return rects_;
}

std::span<const IntRect> FrameRenderer::RenderOverKept(const DisplayList& list, size_t end, PixelView target,
                                                       float scale, Color background) {
  const int width = target.width, height = target.height;
  if (!kept_) {
    // The group's first frame starts from what the target shows and what its comparison
    // remembers of it: the page drawn there before the dialog came is not drawn again.
    kept_.emplace(target, FrameRedraw{frames_.damage, std::move(frames_.rasterizer)});
    frames_.rasterizer = Rasterizer();
    // Nothing is drawn over the surface yet. (Pixels not known are drawn whole into the
    // surface, and so copied whole to the target.)
    frames_.damage.Compare(DisplayList(), scale, width, height, background);
  } else if (kept_->width() != width || kept_->height() != height) {
    kept_.emplace(width, height);
  }
  const std::span<const IntRect> below = kept_->Render(list, 1, end, scale, background);
  above_.Clear();
  above_.AppendRange(list, end + 1, list.commands().size());
  // A pixel outside the damage keeps its value: the same surface pixel under the same
  // commands.
  const std::vector<IntRect>& rects = frames_.damage.Compare(above_, scale, width, height, background, below);
  for (const IntRect& r : rects) CopyRect(kept_->pixels(), target, r);
  frames_.rasterizer.Render(above_, target, scale, rects);
  return rects;
}

std::vector<IntRect> FrameRenderer::TakeBackKept(PixelView target, float scale, Color background) {
  KeptSurface kept = std::move(*kept_);
  kept_.reset();
  if (kept.width() != target.width || kept.height() != target.height) {
    frames_.damage.Invalidate();
    return {};
  }
  // Where the commands over the surface drew (all of the target when its pixels, size or
  // scale changed), the target shows the surface again; elsewhere it shows it already.
  // Then the surface's comparison holds for the target.
  std::vector<IntRect> shown = frames_.damage.Compare(DisplayList(), scale, target.width, target.height, background);
  for (const IntRect& r : shown) CopyRect(kept.pixels(), target, r);
  frames_ = std::move(kept.redraw());
  return shown;
}

}  // namespace kv
