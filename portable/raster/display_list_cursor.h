#pragma once
// Walks a display list the one way every stage reads it (frame damage, the rasteriser, the
// frame renderer): in order, each pop paired with the last open push of its kind (clip,
// group, translation; a pop without one does nothing and is passed over), with the
// translation and the clips in effect carried along in device pixels.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "portable/raster/coverage.h"
#include "portable/raster/display_list.h"

namespace kv {

// A clip in effect, in device pixels.
struct CursorClip {
  RoundedShape shape;   // as pushed; empty when its rect could not be placed
  IntRect bounds;       // its pixels within every clip around it and the target
  bool masked = false;  // it cuts pixels partly (rounded or off whole pixels), it or one around it
  uint64_t key = 0;     // the shapes of it and of every clip around it
};

class DisplayListCursor {
 public:
  // All of `list`, at `scale` device pixels per logical one, clipped to `target`.
  DisplayListCursor(const DisplayList& list, float scale, const IntRect& target);
  // What the group opened by the push `at` stands on holds: from the command after the
  // push, with the translation and clips in effect there, to its pop (where Next() stops).
  static DisplayListCursor GroupContent(const DisplayListCursor& at);

  // Moves to the next command that does something; false at the end.
  bool Next();
  // On a group push: passes over what the group holds to its pop, which becomes the
  // current command (the clips and translation are then those at the push, unless the
  // group popped some of those); false when the list ends first.
  bool SkipGroup();

  const DrawCommand& command() const { return commands_[index_]; }
  size_t index() const { return index_; }
  const DisplayList& list() const { return *list_; }
  float scale() const { return scale_; }
  // The translation (logical) and the clip in effect; on a push or pop, as it leaves them.
  Point offset() const { return offsets_.back(); }
  const CursorClip& clip() const { return clips_.back(); }

  // For a group's content: it reached the group's pop.
  bool closed() const { return closed_; }
  // It left the translations and clips as they were where it started, never popping one
  // pushed before that.
  bool balanced() const {
    return !escaped_ && offsets_.size() == offsetsAtStart_ && clips_.size() == clipsAtStart_;
  }

  // `r` (logical, in the translation in effect) in device pixels; nothing when not finite.
  std::optional<Rect> Device(const Rect& r) const;
  Point Device(Point p) const;

 private:
  // Applies the command to the stacks; false for one that does nothing.
  bool Enter(const DrawCommand& command);
  void PushClip(const Rect& rect, const CornerRadii& radii);

  const DisplayList* list_;
  std::span<const DrawCommand> commands_;
  float scale_;
  size_t index_ = 0, next_ = 0;
  std::vector<Point> offsets_;
  std::vector<CursorClip> clips_;
  size_t groups_ = 0;  // open groups pushed since the start
  size_t offsetsAtStart_ = 1, clipsAtStart_ = 1;
  bool inGroup_ = false, closed_ = false, escaped_ = false;
};

}  // namespace kv
