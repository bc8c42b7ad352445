#include "toolkit/material/picture_view.h"

#include <algorithm>
#include <limits>

#include "portable/core/asset_bundle.h"
#include "portable/image/picture_loader.h"
#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

namespace {

// The decoded picture (or the failure) for the node's current path; neither while it is
// being loaded (away from the UI thread; its arrival asks for a frame, which lays out
// and asks again). A picture decoded for a smaller box stays until the larger arrives.
// One that arrives after its placeholder was painted fades in over it instead of popping.
struct PictureLocal : NodeLocal {
  std::string path;
  image::Picture picture;
  image::PictureSize native;
  bool broken = false;
  bool placeholderPainted = false;
  AnimatedValue appearance{1};  // 0 to 1 while it fades in over the placeholder
};

// Asked at every layout, with the box the picture is drawn into: the loader answers from
// its cache, and decodes again only when the box has outgrown the picture.
PictureLocal& Load(Node& node, const std::string& path, image::DecodeBound bound) {
  auto& local = node.Local<PictureLocal>();
  if (local.path != path) {
    local = {};
    local.path = path;
  }
  if (local.broken) return local;
  const Services& services = node.runtime().services();
  if (services.pictures == nullptr || services.assets == nullptr) {
    local.broken = true;
    return local;
  }
  const AssetBundle* assets = services.assets;
  const image::PictureLoader::Lookup found =
      services.pictures->Get(path, bound, [assets, path] { return assets->Read(path); });
  if (found.picture && !local.picture && local.placeholderPainted) {
    local.appearance.JumpTo(0);
    node.runtime().Animate(local.appearance, 1, node.theme().motion.pictureFadeIn);
  }
  if (found.picture) local.picture = found.picture;
  local.native = found.native;
  local.broken = !local.picture && found.failure.has_value();
  return local;
}

}  // namespace

Size PictureView::Layout(Node& node, const Constraints& c) const {
  // An unbounded axis takes the picture's own size, so it needs the picture at its own size.
  const float scale = node.runtime().scale();
  const float unbounded = std::numeric_limits<float>::infinity();
  const auto& local = Load(node, path,
                           image::DrawnBound(c.HasBoundedWidth() ? c.maxWidth * scale : unbounded,
                                             c.HasBoundedHeight() ? c.maxHeight * scale : unbounded));
  Size natural{48, 48};
  if (!local.native.Empty()) natural = {float(local.native.width), float(local.native.height)};
  return {c.HasBoundedWidth() ? c.maxWidth : natural.width, c.HasBoundedHeight() ? c.maxHeight : natural.height};
}

void PictureView::Paint(const Node& node, PaintContext& paint) const {
  auto& local = const_cast<Node&>(node).Local<PictureLocal>();
  const Rect box = node.localBounds();
  const Theme& theme = node.theme();
  if (local.picture) {
    const float shown = std::clamp(local.appearance.At(node.runtime().now()), 0.0f, 1.0f);
    if (shown >= 1) {
      paint->DrawPicture(local.picture, box, fit, alignment);
      return;
    }
    paint->FillRect(box, theme[ColorRole::kSurfaceContainerHighest]);
    paint->PushOpacity(shown);
    paint->DrawPicture(local.picture, box, fit, alignment);
    paint->PopOpacity();
    return;
  }
  // A picture on its way: the placeholder's quiet surface. A broken one: that surface
  // with a framed mark in its middle.
  local.placeholderPainted = true;
  paint->FillRect(box, theme[ColorRole::kSurfaceContainerHighest]);
  if (!local.broken) return;
  const float mark = std::min({box.width, box.height, 32.0f}) * 0.75f;
  if (mark >= 6) {
    const Rect frame{box.x + (box.width - mark) / 2, box.y + (box.height - mark) / 2, mark, mark};
    paint->StrokeRoundedRect(frame, CornerRadii::All(mark / 8), std::max(1.0f, mark / 12), theme[ColorRole::kOnSurfaceVariant]);
    paint->FillRect({frame.x + mark * 0.2f, frame.y + mark * 0.55f, mark * 0.6f, std::max(1.0f, mark / 12)},
                    theme[ColorRole::kOnSurfaceVariant]);
  }
}

}  // namespace kv::ui
