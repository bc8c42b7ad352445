#pragma once
// Text and its look. A text view wraps to the width it is given and is as tall as its
// lines; its layout is cached on its node until the text, look or width changes.
#include <string>

#include "portable/raster/color.h"
#include "toolkit/core/view.h"

namespace kv::ui {

struct Theme;
struct TextStyleSpec;

struct TextLook {
  float size = 14;           // logical pixels
  int weight = 400;          // 100..900
  Color color{0xFFFFFFFF};
  float lineHeight = 0;      // multiple of the size; 0: the font's own line height
  float letterSpacing = 0;   // logical pixels added after each character
};

// A type-scale role in a colour; its line height becomes a multiplier of its size.
TextLook LookOf(const TextStyleSpec& style, Color color);
// The default text: the body style in the on-surface colour.
TextLook BodyLook(const Theme& theme);

enum class TextAlign { Start, Center };

class TextView : public View {
 public:
  TextView(std::string text, TextLook look, TextAlign align = TextAlign::Start)
      : text(std::move(text)), look(look), align(align) {}
  std::string text;
  TextLook look;
  TextAlign align;
  int headingLevel = 0;  // 1 (the top) to 6: a heading to assistive technology
  Size Layout(Node& node, const Constraints& c) const override;
  void Paint(const Node& node, PaintContext& paint) const override;
  bool Describe(const Node& node, SemanticsInfo& info) const override;
};

inline ViewPtr Text(std::string text, TextLook look, TextAlign align = TextAlign::Start) {
  return Make<TextView>(std::move(text), look, align);
}

// A text that heads what follows it, at `level` (1 the top); it reads as a heading.
inline ViewPtr HeadingText(std::string text, TextLook look, int level) {
  auto heading = std::make_shared<TextView>(std::move(text), look);
  heading->headingLevel = level;
  return heading;
}

}  // namespace kv::ui
