#pragma once
// The commands a display list (display_list.h) records: one record per operation, each
// with the fields that operation uses and no others, held together as a `DrawCommand`.
//
// Every stage that reads a list takes a command apart with std::visit over an overload
// per record (no catch-all), so a record added here fails to compile in each stage until
// that stage says what the new operation means there.
//
// Geometry is in logical pixels, in the translation in effect. Variable parts (gradient
// stops, glyph placements, pictures, glyph sources) live in the list's side vectors and a
// record names them by index.
#include <concepts>
#include <cstdint>
#include <variant>

#include "portable/raster/color.h"
#include "portable/raster/geometry.h"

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

// Entries [first, first + count) of one of the list's side vectors.
struct SideRange {
  uint32_t first = 0;
  uint32_t count = 0;
  friend constexpr bool operator==(SideRange, SideRange) = default;
};

// What a group push opens (DisplayList::PushOpacity and its siblings).
enum class GroupKind : uint8_t {
  kPlain,     // composited at its opacity
  kUpcoming,  // at opacity 0, about to fade in: its layer may be drawn ahead
  kScaled,    // composited scaled about a centre
  kKept,      // at full opacity, kept by the frame renderer as a surface of its own
};

namespace draw {

struct FillRect {
  Rect rect;
  Color color;
};

struct FillRoundedRect {
  Rect rect;
  CornerRadii radii;
  Color color;
};

// The stroke lies inside `rect`: outlined buttons keep their size, and a focus ring outside
// a control is recorded with the control's rect grown by the width.
struct StrokeRoundedRect {
  Rect rect;
  CornerRadii radii;
  float width = 0;
  Color color;
};

// Painted over `rect` only; beyond the end points the end colours continue.
struct LinearGradient {
  Rect rect;
  Point start, end;
  SideRange stops;  // DisplayList::stops()
};

struct Picture {
  Rect destination;
  uint32_t picture = 0;  // DisplayList::pictures()
  PictureFit fit = PictureFit::kCover;
  Alignment alignment;
};

struct GlyphRun {
  uint32_t source = 0;  // DisplayList::glyphSources()
  float emSize = 0;
  Color color;
  SideRange glyphs;  // DisplayList::glyphs()
};

struct PushClipRect {
  Rect rect;
};

struct PushClipRoundedRect {
  Rect rect;
  CornerRadii radii;
};

struct PopClip {};

// A group composited as one layer at `opacity`; a scaled group's layer is resampled by
// `scale` about `centre` (logical, in the translation in effect). Other kinds have scale 1.
struct PushGroup {
  float opacity = 1;
  GroupKind kind = GroupKind::kPlain;
  float scale = 1;
  Point centre;
};

struct PopGroup {};

struct PushTranslation {
  Point offset;
};

struct PopTranslation {};

}  // namespace draw

using DrawCommand =
    std::variant<draw::FillRect, draw::FillRoundedRect, draw::StrokeRoundedRect, draw::LinearGradient, draw::Picture,
                 draw::GlyphRun, draw::PushClipRect, draw::PushClipRoundedRect, draw::PopClip, draw::PushGroup,
                 draw::PopGroup, draw::PushTranslation, draw::PopTranslation>;

// T is one of the listed records: lets one overload take several records that a stage
// treats alike while still naming each of them.
template <typename T, typename... Records>
concept OneOf = (std::same_as<T, Records> || ...);

// The records that put pixels on the target; the rest change what later ones draw through.
template <typename T>
concept DrawingRecord = OneOf<T, draw::FillRect, draw::FillRoundedRect, draw::StrokeRoundedRect, draw::LinearGradient,
                              draw::Picture, draw::GlyphRun>;

// A visitor made of lambdas, one per record (or per OneOf group of records).
template <typename... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

}  // namespace kv
