#pragma once
// A picture from the asset bundle, drawn into the space it is given with a fit and an
// alignment. A picture that cannot be read or decoded shows the broken-picture look.
#include <string>

#include "portable/raster/display_list.h"
#include "toolkit/core/view.h"

namespace kv::ui {

class PictureView : public View {
 public:
  PictureView(std::string path, PictureFit fit, kv::Alignment alignment)
      : path(std::move(path)), fit(fit), alignment(alignment) {}
  std::string path;  // bundle path, e.g. "assets/images/kestrov-icon.png"
  PictureFit fit;
  kv::Alignment alignment;
  Size Layout(Node& node, const Constraints& c) const override;
  void Paint(const Node& node, PaintContext& paint) const override;
};

inline ViewPtr Picture(std::string path, PictureFit fit = PictureFit::kCover, kv::Alignment alignment = {}) {
  return Make<PictureView>(std::move(path), fit, alignment);
}

}  // namespace kv::ui
