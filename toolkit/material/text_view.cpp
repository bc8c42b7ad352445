/*
 * Sets text through the runtime's typesetter and keeps the result on the node, where painting and
 * later layouts find it again. Paint draws only from that stored result, so a change shows after a
 * layout has run.
 */
#include "toolkit/material/text_view.h"

#include "portable/text/typesetter.h"
#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/semantics.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

TextLook LookOf(const TextStyleSpec& style, Color color) {
  // The line height becomes a multiple of the size: 20 over 14 is about 1.43. A size of zero gives
  // 0 and avoids the division.
  return {style.size, style.weight, color, style.size > 0 ? style.lineHeight / style.size : 0, style.letterSpacing};
}

TextLook BodyLook(const Theme& theme) { return LookOf(theme.type.bodyMedium, theme[ColorRole::kOnSurface]); }

namespace {

// The node's paragraph, set again only when the text, look or width changes.
struct TextLocal : NodeLocal {
  std::string text;
  text::TextStyle style;
  // The width the text was set for, not the width it took.
  float maxWidth = -1;
  text::TextLayout layout;
  std::vector<GlyphPlacement> placements;  // the layout's glyphs as the display list takes them
  // False until the first layout, so that an empty text in a default style is still set once.
  bool valid = false;
};

// Colour counts as well, so recoloured text is set again.
bool SameStyle(const text::TextStyle& a, const text::TextStyle& b) {
  return a.size == b.size && a.weight == b.weight && a.color == b.color && a.lineHeight == b.lineHeight &&
         a.letterSpacing == b.letterSpacing;
}

}  // namespace

Size TextView::Layout(Node& node, const Constraints& c) const {
  auto& local = node.Local<TextLocal>();
  const text::TextStyle style{look.size, look.weight, look.color, look.lineHeight, look.letterSpacing};
  // An unbounded width is mapped to one constant, so repeated unbounded layouts compare equal and
  // reuse the paragraph.
  const float maxWidth = c.HasBoundedWidth() ? c.maxWidth : text::kUnboundedWidth;
  if (!local.valid || local.text != text || !SameStyle(local.style, style) || local.maxWidth != maxWidth) {
    const auto& typesetter = node.runtime().services().typesetter;
    // Without a typesetter the layout has no glyphs, and Paint returns early.
    local.layout = typesetter ? typesetter->Layout(text, style, maxWidth) : text::TextLayout{};
    local.placements.clear();
    // The order of the glyphs is kept, because Paint cuts each line out of this list by the line's
    // first glyph and count.
    for (const auto& g : local.layout.glyphs) local.placements.push_back({g.glyph, g.baseline});
    local.text = text;
    local.style = style;
    local.maxWidth = maxWidth;
    local.valid = true;
  }
  return local.layout.Extent();
}

void TextView::Paint(const Node& node, PaintContext& paint) const {
  const auto& local = const_cast<Node&>(node).Local<TextLocal>();
  const auto& layout = local.layout;
  if (!layout.source || local.placements.empty()) return;
  const std::span<const GlyphPlacement> glyphs(local.placements);
  if (align == TextAlign::Start) {
    paint->DrawGlyphs(layout.source, layout.size, look.color, glyphs);
    return;
  }
  // Centred: each line moves by half of what it leaves free.
  for (const auto& line : layout.lines) {
    if (line.glyphCount == 0) continue;
    // In a node 200 wide, a line of 120 moves right by 40. The translation is undone before the
    // next line, so the shifts do not add up.
    paint->PushTranslation((node.size.width - line.width) / 2, 0);
    paint->DrawGlyphs(layout.source, layout.size, look.color, glyphs.subspan(line.firstGlyph, line.glyphCount));
    paint->PopTranslation();
  }
}

bool TextView::Describe(const Node&, SemanticsInfo& info) const {
  info.role = SemanticsRole::Text;
  info.name = text;
  info.headingLevel = headingLevel;
  return true;
}

}  // namespace kv::ui
