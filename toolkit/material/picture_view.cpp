#include "toolkit/material/picture_view.h"

#include <algorithm>

#include "portable/core/asset_bundle.h"
#include "portable/image/image_cache.h"
#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

namespace {

// The decoded picture (or the failure) for the node's current path.
struct PictureLocal : NodeLocal {
  std::string path;
  image::Picture picture;
  bool broken = false;
};

PictureLocal& Load(Node& node, const std::string& path) {
  auto& local = node.Local<PictureLocal>();
  if (local.path == path && (local.picture || local.broken)) return local;
  local = {};
  local.path = path;
  const Services& services = node.runtime().services();
  if (services.images && services.assets) {
    auto result = services.images->Get(path, [&] { return services.assets->Read(path); });
    if (result.ok()) local.picture = *result;
  }
  local.broken = !local.picture;
  return local;
}

}  // namespace

Size PictureView::Layout(Node& node, const Constraints& c) const {
  const auto& local = Load(node, path);
  Size natural{48, 48};
  if (local.picture) natural = {float(local.picture->width()), float(local.picture->height())};
  return {c.HasBoundedWidth() ? c.maxWidth : natural.width, c.HasBoundedHeight() ? c.maxHeight : natural.height};
}

void PictureView::Paint(const Node& node, PaintContext& paint) const {
  const auto& local = const_cast<Node&>(node).Local<PictureLocal>();
  const Rect box = node.localBounds();
  if (local.picture) {
    paint->DrawPicture(local.picture, box, fit, alignment);
    return;
  }
  // Broken picture: a quiet placeholder with a framed mark in its middle.
  const Theme& theme = node.theme();
  paint->FillRect(box, theme[ColorRole::kSurfaceContainerHighest]);
  const float mark = std::min({box.width, box.height, 32.0f}) * 0.75f;
  if (mark >= 6) {
    const Rect frame{box.x + (box.width - mark) / 2, box.y + (box.height - mark) / 2, mark, mark};
    paint->StrokeRoundedRect(frame, CornerRadii::All(mark / 8), std::max(1.0f, mark / 12), theme[ColorRole::kOnSurfaceVariant]);
    paint->FillRect({frame.x + mark * 0.2f, frame.y + mark * 0.55f, mark * 0.6f, std::max(1.0f, mark / 12)},
                    theme[ColorRole::kOnSurfaceVariant]);
  }
}

}  // namespace kv::ui
