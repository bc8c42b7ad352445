/*
 * Keeps a group's pixels together with the redraw state that describes them, and passes each new
 * frame of the group through that state.
 */
#include "portable/raster/kept_surface.h"

#include <algorithm>
#include <utility>

namespace kv {

KeptSurface::KeptSurface(ConstPixelView shown, FrameRedraw drew)
    : pixels_(shown.width, shown.height), redraw_(std::move(drew)) {
  // Row by row, as the two strides may differ.
  for (int y = 0; y < shown.height; ++y) std::copy_n(shown.Row(y), shown.width, pixels_.view().Row(y));
}

KeptSurface::KeptSurface(int width, int height) : pixels_(width, height) {}

std::span<const IntRect> KeptSurface::Render(const DisplayList& list, size_t begin, size_t end, float scale,
                                             Color background) {
  // The commands are copied out so that the comparison sees the group alone, without what follows
  // it in `list`.
  group_.Clear();
  group_.AppendRange(list, begin, end);
  return redraw_.Render(group_, pixels_.view(), scale, background);
}

}  // namespace kv
