/*
 * Walks a group's commands once, joining their bounds and folding their keys and the scale into
 * one key.
 */
#include "portable/raster/group_extent.h"

#include "portable/raster/command_bounds.h"
#include "portable/raster/command_key.h"
#include "portable/raster/content_key.h"

namespace kv {

GroupExtent MeasureGroup(const DisplayListCursor& at) {
  constexpr IntRect kEverywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
  GroupExtent g;
  ContentKey key;
  key.Add(at.scale());
  DisplayListCursor content = DisplayListCursor::GroupContent(at);
  while (content.Next()) {
    if (const auto* push = std::get_if<draw::PushGroup>(&content.command()); push && push->kind == GroupKind::kScaled) {
      // No finite bounds or key are worked out here, so the walk stops at once.
      return {kEverywhere, 0, false};
    }
    key.Add(CommandKey(content));
    g.bounds = Union(g.bounds, CommandBounds(content));
  }
  g.key = key.value;
  // Asked after the loop, when the cursor has gone through the whole group.
  g.cacheable = content.closed() && content.balanced();
  return g;
}

}  // namespace kv
