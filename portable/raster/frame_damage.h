#pragma once
// Which pixels of a frame can differ from the frame before, found by comparing the two
// display lists: every command becomes an item with the pixels it may touch and a key of
// everything its pixels depend on (its fields and side data, the translation, the clips it
// is drawn through). A group-opacity layer is one item holding its contents, since a
// change inside it changes how the whole group composites.
//
// A pixel outside the damage is covered by the same items, with the same keys, in the same
// order, in both frames, so it comes out the same: items of one frame that find no equal
// in the other damage their pixels, and so does an item drawn in another order relative to
// the ones before it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "portable/raster/coverage.h"
#include "portable/raster/display_list.h"
#include "portable/raster/pixel_buffer.h"

namespace kv {

class FrameDamage {
 public:
  // More rects than this are merged (a region is rendered and presented per rect).
  static constexpr size_t kMaxRects = 6;

  // The pixels of a width x height target at `scale` that drawing `list` over `background`
  // changes from the list compared before: disjoint rects inside the target, empty when
  // nothing changed. The whole target the first time, after Invalidate(), and when the
  // size, scale or background changed. `beneath`: where what the list is drawn over changed
  // (a kept surface, kept_surface.h); it joins the damage like the list's own changes, so a
  // scaled group it reaches is redrawn whole too.
  const std::vector<IntRect>& Compare(const DisplayList& list, float scale, int width, int height, Color background,
                                      std::span<const IntRect> beneath = {});
  // The target lost its pixels: the next comparison damages all of it.
  void Invalidate() { valid_ = false; }

  // One drawing command, or one opacity group, as the comparison sees it.
  struct Item {
    uint64_t key = 0;
    IntRect bounds;
  };

 private:
  bool valid_ = false;
  float scale_ = 0;
  int width_ = 0, height_ = 0;
  Color background_;
  std::vector<Item> previous_, current_;
  // The current frame's scaled groups, each redrawn whole when any damage reaches it.
  std::vector<IntRect> wholes_;
  // The previous frame's pictures stay alive, so a new one cannot take the address (part
  // of a key) of one just released.
  std::vector<std::shared_ptr<const PixelBuffer>> pictures_;
  std::vector<IntRect> raw_, rects_;
};

// Merges `rects` (inside a width x height target) into at most `maxRects` disjoint rects
// covering them, joining ones that overlap or whose union wastes little; all of the target
// once they cover most of it.
std::vector<IntRect> CoalesceDamage(std::vector<IntRect> rects, int width, int height, size_t maxRects);

}  // namespace kv
