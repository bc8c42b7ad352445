#pragma once
// What the toolkit records for one frame: drawing commands (draw_command.h) in logical
// pixels, played back by the rasteriser (rasterizer.h) at a physical scale.
//
// Recording is cheap: every command is one small record appended to a vector; variable
// parts (gradient stops, glyph placements, picture and glyph-source references) go into
// side vectors of the list and are referenced by index. Nothing is allocated per command
// beyond those vectors' growth, so Clear() and re-recording into the same list reuses
// their capacity frame after frame.
//
// Push/pop pairs nest, each kind (clip, group, translation) on its own. A pop without its
// push is ignored; pushes left open at the end are closed (display_list_cursor.h walks a
// list as every stage reads it).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "portable/raster/color.h"
#include "portable/raster/draw_command.h"
#include "portable/raster/geometry.h"
#include "portable/raster/glyph_source.h"
#include "portable/raster/pixel_buffer.h"

namespace kv {

class DisplayList {
 public:
  void FillRect(const Rect& rect, Color color);
  void FillRoundedRect(const Rect& rect, const CornerRadii& radii, Color color);
  // The stroke lies inside `rect` (draw::StrokeRoundedRect).
  void StrokeRoundedRect(const Rect& rect, const CornerRadii& radii, float width, Color color);
  // Linear gradient between two points, painted over `rect` only; beyond the end points the
  // end colours continue. Stops should be in ascending position order (an out-of-order stop
  // is moved up to its predecessor's position).
  void FillLinearGradient(const Rect& rect, Point start, Point end, std::span<const GradientStop> stops);
  // The picture must not change once shared: the rasteriser keeps samples of it between
  // frames. Draw a changed picture as a new buffer.
  void DrawPicture(std::shared_ptr<const PixelBuffer> picture, const Rect& destination, PictureFit fit,
                   Alignment alignment = {});
  // Keys of later stages name the source by its identity (GlyphSource::identity), so the
  // source may change what it caches but never the masks it hands out.
  void DrawGlyphs(std::shared_ptr<GlyphSource> source, float emSize, Color color,
                  std::span<const GlyphPlacement> glyphs);

  // Clips intersect with the ones already pushed; rounded clips are anti-aliased.
  void PushClipRect(const Rect& rect);
  void PushClipRoundedRect(const Rect& rect, const CornerRadii& radii);
  void PopClip();
  // Group opacity: what is drawn until the matching pop is composited as one layer, so
  // overlapping content inside does not show through itself.
  void PushOpacity(float opacity);
  // A group at opacity 0 (it shows nothing) that is about to fade in: the rasteriser may
  // draw its layer ahead, some rows a frame, so the frame where it first shows has only to
  // composite it. Ends with PopOpacity.
  void PushUpcomingGroup();
  // A group composited at `opacity` and scaled by `scale` about `centre` (logical, in the
  // current translation), as if its content were drawn as a picture of itself: its layer is
  // drawn at full size and resampled (bilinear), so one drawn ahead while upcoming serves
  // unchanged. Good for scales in [0.5, 2]; smaller ones alias. A scale that is not finite
  // and positive draws nothing; exactly 1 is PushOpacity. Ends with PopOpacity.
  void PushScaledGroup(float opacity, float scale, Point centre);
  // A group at full opacity (drawn as if there were none) whose content mostly stays while
  // what is drawn over it moves: the page beneath a dialog. Opening a list, it is kept by the
  // frame renderer as a surface of its own (frame_renderer.h). Ends with PopOpacity.
  void PushKeptGroup();
  void PopOpacity();
  // Offsets everything recorded until the matching pop; nested offsets add up.
  void PushTranslation(float dx, float dy);
  void PopTranslation();

  // Records everything `other` holds after what this list holds (a recording replayed).
  void Append(const DisplayList& other);
  // The same for `other`'s commands [begin, end) alone (clamped to its size).
  void AppendRange(const DisplayList& other, size_t begin, size_t end);

  void Clear();
  bool Empty() const { return commands_.empty(); }

  std::span<const DrawCommand> commands() const { return commands_; }
  std::span<const GradientStop> stops() const { return stops_; }
  std::span<const GlyphPlacement> glyphs() const { return glyphs_; }
  const std::vector<std::shared_ptr<const PixelBuffer>>& pictures() const { return pictures_; }
  const std::vector<std::shared_ptr<GlyphSource>>& glyphSources() const { return glyphSources_; }

  // What a record of this list names: empty or null when it lies outside the list's side
  // data, so a reader never indexes past it.
  std::span<const GradientStop> stops(SideRange range) const { return Slice(stops_, range); }
  std::span<const GlyphPlacement> glyphs(SideRange range) const { return Slice(glyphs_, range); }
  const PixelBuffer* picture(uint32_t index) const {
    return index < pictures_.size() ? pictures_[index].get() : nullptr;
  }
  GlyphSource* glyphSource(uint32_t index) const {
    return index < glyphSources_.size() ? glyphSources_[index].get() : nullptr;
  }

 private:
  void PushGroup(float opacity, GroupKind kind, float scale = 1, Point centre = {});
  template <typename T>
  static std::span<const T> Slice(const std::vector<T>& all, SideRange range) {
    if (range.first > all.size() || range.count > all.size() - range.first) return {};
    return std::span<const T>(all).subspan(range.first, range.count);
  }

  std::vector<DrawCommand> commands_;
  std::vector<GradientStop> stops_;
  std::vector<GlyphPlacement> glyphs_;
  std::vector<std::shared_ptr<const PixelBuffer>> pictures_;
  std::vector<std::shared_ptr<GlyphSource>> glyphSources_;
};

}  // namespace kv
