#include "portable/raster/frame_renderer.h"

#include <algorithm>
#include <utility>

#include "portable/raster/canvas.h"
#include "portable/raster/pixel_math.h"

namespace kv {

// The kept group's surface: its own frames of the group's commands.
struct FrameRenderer::Beneath {
  PixelBuffer pixels;
  FrameRenderer renderer;
  DisplayList list;
};

namespace {

// Whether the list starts by painting all of the target opaque (the page's background), so
// the damage need not be filled first.
bool PaintsItsBackground(const DisplayList& list, PixelView target, float scale) {
  if (list.Empty()) return false;
  const DrawCommand& c = list.commands().front();
  return c.op == DrawOp::kFillRect && c.color.a() == 255 && c.rect.x <= 0 && c.rect.y <= 0 &&
         c.rect.right() * scale >= static_cast<float>(target.width) &&
         c.rect.bottom() * scale >= static_cast<float>(target.height);
}

// Where the kept group that opens `list` ends (its pop), or 0 when the list does not open
// with one or leaves it open.
size_t KeptGroupEnd(const DisplayList& list) {
  const auto commands = list.commands();
  if (commands.empty() || commands[0].op != DrawOp::kPushOpacity || commands[0].count != kKeptGroup ||
      Canvas::LayerAlpha(commands[0].value) != 255) {
    return 0;
  }
  int depth = 0;
  for (size_t i = 1; i < commands.size(); ++i) {
    if (commands[i].op == DrawOp::kPushOpacity) ++depth;
    if (commands[i].op == DrawOp::kPopOpacity && depth-- == 0) return i;
  }
  return 0;
}

void CopyRect(ConstPixelView from, PixelView to, const IntRect& r) {
  for (int y = r.y0; y < r.y1; ++y) std::copy_n(from.Row(y) + r.x0, r.width(), to.Row(y) + r.x0);
}

}  // namespace

FrameRenderer::FrameRenderer() = default;
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Rest() {
  rasterizer_.ReleaseKeptPixels();
  if (beneath_) beneath_->renderer.Rest();
}

size_t FrameRenderer::keptBytes() const {
  return rasterizer_.keptBytes() + (beneath_ ? beneath_->renderer.keptBytes() : 0);
}

std::span<const IntRect> FrameRenderer::Render(const DisplayList& list, PixelView target, float scale,
                                               Color background) {
  if (target.Empty() || target.pixels == nullptr) return {};
  if (target.pixels != pixels_ || target.stride != stride_) damage_.Invalidate();
  pixels_ = target.pixels;
  stride_ = target.stride;
  if (const size_t end = KeptGroupEnd(list); end != 0) return RenderOverKept(list, end, target, scale, background);
  if (!beneath_) return RenderWhole(list, target, scale, background);
  std::vector<IntRect> shown = TakeBackBeneath(target, scale, background);
  const std::span<const IntRect> drawn = RenderWhole(list, target, scale, background);
  shown.insert(shown.end(), drawn.begin(), drawn.end());
  rects_ = CoalesceDamage(std::move(shown), target.width, target.height, FrameDamage::kMaxRects);
  return rects_;
}

std::span<const IntRect> FrameRenderer::RenderWhole(const DisplayList& list, PixelView target, float scale,
                                                    Color background) {
  const std::vector<IntRect>& rects = damage_.Compare(list, scale, target.width, target.height, background);
  const uint32_t fill = Premultiply(background);
  for (const IntRect& r : PaintsItsBackground(list, target, scale) ? std::span<const IntRect>() : rects) {
    for (int y = r.y0; y < r.y1; ++y) std::fill_n(target.Row(y) + r.x0, r.width(), fill);
  }
  rasterizer_.Render(list, target, scale, rects);
  return rects;
}

std::span<const IntRect> FrameRenderer::RenderOverKept(const DisplayList& list, size_t end, PixelView target,
                                                       float scale, Color background) {
  const int width = target.width, height = target.height;
  if (!beneath_ || beneath_->pixels.width() != width || beneath_->pixels.height() != height) {
    auto beneath = std::make_unique<Beneath>();
    beneath->pixels = PixelBuffer(width, height);
    if (!beneath_) {
      // The group's first frame starts from what the target shows and what its comparison
      // remembers of it: the page drawn there before the dialog came is not drawn again.
      CopyRect(target, beneath->pixels.view(), {0, 0, width, height});
      beneath->renderer.damage_ = damage_;
      beneath->renderer.rasterizer_ = std::move(rasterizer_);
      rasterizer_ = Rasterizer();
      // Nothing is drawn over the surface yet. (Pixels not known are drawn whole into the
      // surface, and so copied whole to the target.)
      damage_.Compare(DisplayList(), scale, width, height, background);
    }
    beneath->renderer.pixels_ = beneath->pixels.data();
    beneath->renderer.stride_ = width;
    beneath_ = std::move(beneath);
  }
  beneath_->list.Clear();
  beneath_->list.AppendRange(list, 1, end);
  const std::span<const IntRect> below =
      beneath_->renderer.Render(beneath_->list, beneath_->pixels.view(), scale, background);
  above_.Clear();
  above_.AppendRange(list, end + 1, list.commands().size());
  const std::vector<IntRect>& over = damage_.Compare(above_, scale, width, height, background);
  // A pixel outside both keeps its value: the same surface pixel under the same commands.
  std::vector<IntRect> rects(below.begin(), below.end());
  rects.insert(rects.end(), over.begin(), over.end());
  rects_ = CoalesceDamage(std::move(rects), width, height, FrameDamage::kMaxRects);
  for (const IntRect& r : rects_) CopyRect(std::as_const(beneath_->pixels).view(), target, r);
  rasterizer_.Render(above_, target, scale, rects_);
  return rects_;
}

std::vector<IntRect> FrameRenderer::TakeBackBeneath(PixelView target, float scale, Color background) {
  const std::unique_ptr<Beneath> beneath = std::move(beneath_);
  if (beneath->pixels.width() != target.width || beneath->pixels.height() != target.height) {
    damage_.Invalidate();
    return {};
  }
  // Where the commands over the surface drew (all of the target when its pixels, size or
  // scale changed), the target shows the surface again; elsewhere it shows it already.
  // Then the surface's comparison holds for the target.
  const DisplayList nothing;
  std::vector<IntRect> shown = damage_.Compare(nothing, scale, target.width, target.height, background);
  for (const IntRect& r : shown) CopyRect(std::as_const(beneath->pixels).view(), target, r);
  damage_ = beneath->renderer.damage_;
  rasterizer_ = std::move(beneath->renderer.rasterizer_);
  return shown;
}

}  // namespace kv
