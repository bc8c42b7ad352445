#pragma once
// What the toolkit records for one frame: drawing commands in logical pixels, played back
// by the rasteriser (rasterizer.h) at a physical scale.
//
// Recording is cheap: every command is one small struct appended to a vector; variable
// parts (gradient stops, glyph placements, picture and glyph-source references) go into
// side vectors of the list and are referenced by index. Nothing is allocated per command
// beyond those vectors' growth, so Clear() and re-recording into the same list reuses
// their capacity frame after frame.
//
// Push/pop pairs nest. A pop without its push is ignored; pushes left open at the end are
// closed by the rasteriser.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "portable/raster/color.h"
#include "portable/raster/geometry.h"
#include "portable/raster/glyph_source.h"
#include "portable/raster/pixel_buffer.h"

namespace kv {

// How a picture is scaled into its destination rect.
enum class PictureFit : uint8_t {
  kCover,    // uniform scale that fills the rect; the overflow is cut off
  kContain,  // uniform scale that shows the whole picture inside the rect
  kFill,     // stretched to the rect on each axis independently
};

// Where the picture sits in its rect, each axis in [-1, 1]: -1 left/top, 0 centre,
// 1 right/bottom. The picture's point at the alignment meets the rect's point at the same
// alignment, so (0.35, 0) puts the picture 35 % of the way from the centre to the right
// edge and, for cover, shows the matching part of an overflowing picture.
struct Alignment {
  float x = 0, y = 0;
  friend constexpr bool operator==(Alignment, Alignment) = default;
};

struct GradientStop {
  float position = 0;  // 0 at the start point, 1 at the end point
  Color color;
};

// One glyph of a run: its id in the run's GlyphSource and the pen position on the
// baseline, in logical pixels.
struct GlyphPlacement {
  uint32_t glyph = 0;
  Point baseline;
};

enum class DrawOp : uint8_t {
  kFillRect,
  kFillRoundedRect,
  kStrokeRoundedRect,
  kLinearGradient,
  kPicture,
  kGlyphRun,
  kPushClipRect,
  kPushClipRoundedRect,
  kPopClip,
  kPushOpacity,
  kPopOpacity,
  kPushTranslation,
  kPopTranslation,
};

// One recorded command. Which fields mean something depends on `op`:
//   kFillRect            rect, color
//   kFillRoundedRect     rect, radii, color
//   kStrokeRoundedRect   rect, radii, color, value = stroke width; the stroke lies inside
//                        `rect` (outlined buttons keep their size; a focus ring outside a
//                        control is recorded with the control's rect grown by the width)
//   kLinearGradient      rect, from = start point, to = end point, stops [first, first + count)
//   kPicture             rect = destination, pictures[resource], fit, align
//   kGlyphRun            glyphSources[resource], color, value = em size, glyphs [first, first + count)
//   kPushClipRect        rect
//   kPushClipRoundedRect rect, radii
//   kPushOpacity         value in [0, 1]; count = the group's kind (GroupKind): upcoming (value 0,
//                        see PushUpcomingGroup), scaled by to.x about from (PushScaledGroup),
//                        kept (value 1, PushKeptGroup)
//   kPushTranslation     from = offset
// What kind of group a kPushOpacity opens (its DrawCommand::count).
enum GroupKind : uint32_t {
  kPlainGroup = 0,
  kUpcomingGroup = 1,  // PushUpcomingGroup
  kScaledGroup = 2,    // PushScaledGroup
  kKeptGroup = 3,      // PushKeptGroup
};
struct DrawCommand {
  DrawOp op = DrawOp::kFillRect;
  PictureFit fit = PictureFit::kCover;
  Color color;
  float value = 0;
  Rect rect;
  CornerRadii radii;
  Alignment align;
  Point from, to;
  uint32_t resource = 0;
  uint32_t first = 0;
  uint32_t count = 0;
};

class DisplayList {
 public:
  void FillRect(const Rect& rect, Color color);
  void FillRoundedRect(const Rect& rect, const CornerRadii& radii, Color color);
  void StrokeRoundedRect(const Rect& rect, const CornerRadii& radii, float width, Color color);
  // Linear gradient between two points, painted over `rect` only; beyond the end points the
  // end colours continue. Stops should be in ascending position order (an out-of-order stop
  // is moved up to its predecessor's position).
  void FillLinearGradient(const Rect& rect, Point start, Point end, std::span<const GradientStop> stops);
  // The picture must not change once shared: the rasteriser keeps samples of it between
  // frames. Draw a changed picture as a new buffer.
  void DrawPicture(std::shared_ptr<const PixelBuffer> picture, const Rect& destination, PictureFit fit,
                   Alignment alignment = {});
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

 private:
  std::vector<DrawCommand> commands_;
  std::vector<GradientStop> stops_;
  std::vector<GlyphPlacement> glyphs_;
  std::vector<std::shared_ptr<const PixelBuffer>> pictures_;
  std::vector<std::shared_ptr<GlyphSource>> glyphSources_;
};

}  // namespace kv
