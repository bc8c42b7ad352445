// Renders the UI's texts and icons into PNGs for a person to look at:
//   render_text_samples [output folder, default /tmp]
// writes text-samples-1x.png and text-samples-1.5x.png (the same layout at two scales).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "portable/raster/png_file.h"
#include "portable/raster/render_to_buffer.h"
#include "portable/text/typesetter.h"
#include "text_test_data.h"

using namespace kv;
using namespace kv::text;

namespace {

// Glyph baselines are relative to the layout's top left corner, so the origin is added to each.
// The whole layout goes out as one draw call with one size and colour.
void PaintText(DisplayList& list, const TextLayout& layout, Point origin) {
  std::vector<GlyphPlacement> placements;
  for (const PlacedGlyph& g : layout.glyphs) {
    placements.push_back({g.glyph, Point{origin.x + g.baseline.x, origin.y + g.baseline.y}});
  }
  if (layout.source) list.DrawGlyphs(layout.source, layout.size, layout.color, placements);
}

// The caller gives the corner of the icon's box, and the run's own baseline offset turns that into
// the pen position. An icon without a source draws nothing.
void PaintIcon(DisplayList& list, const IconRun& icon, Point topLeft, Color color) {
  if (!icon.source) return;
  const GlyphPlacement placement{icon.glyph, Point{topLeft.x + icon.baseline.x, topLeft.y + icon.baseline.y}};
  list.DrawGlyphs(icon.source, icon.size, color, std::span<const GlyphPlacement>(&placement, 1));
}

// Returns the y for the next paragraph, 14 below this one's box, so calls chain through `y`: a
// layout 40 high placed at 16 returns 70. The default width is more than the 720 wide picture, so
// long text needs a narrower one to wrap before the edge.
float Paragraph(DisplayList& list, const Typesetter& setter, float y, const std::string& text, const TextStyle& style,
                float width = 1000) {
  const TextLayout layout = setter.Layout(text, style, width);
  // The box the layout claims, faintly, to check line heights against the ink.
  list.FillRect(Rect{20, y, layout.width, layout.height}, Color{0x18FFFFFF});
  // Drawn after the box so that the ink lies over it.
  PaintText(list, layout, Point{20, y});
  return y + layout.height + 14;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp";
  // Must come before any layout: the icon code below dereferences Fonts() without checking it
  // again.
  if (!testing::Fonts() || !testing::Breaks()) return 1;  // the loaders said why
  const Typesetter setter = testing::MakeTypesetter();
  const Color white{0xFFFFFFFF}, muted{0xFFBAC3C6}, red{0xFFD92328};

  // Everything is recorded once, in unscaled units. By the end `y` has grown to the height of the
  // picture.
  DisplayList list;
  float y = 16;
  y = Paragraph(list, setter, y, "ПРЕДВАРИТЕЛЬНАЯ ВЕРСИЯ 0.1.0\nVPN пока недоступен. Трафик не защищён.",
                {12, 400, Color{0xFFFFD5B9}, 1.5f, 0});
  y = Paragraph(list, setter, y, "МОЩЬ. СКОРОСТЬ.\nСВОБОДА.", {32, 900, white, 1.08f, 0});
  y = Paragraph(list, setter, y, "Ваш интернет.\nВаш маршрут.", {27, 800, white, 0, 0});
  y = Paragraph(list, setter, y,
                "Готовим VPN и доступ при белых списках без ручного переключения. Работу режима ещё предстоит "
                "проверить в реальных сетях.",
                {14, 400, muted, 1.6f, 0.25f}, 300);
  y = Paragraph(list, setter, y,
                "Серверы «Кестрова» ещё готовятся. Здесь появятся только реальные доступные локации — после "
                "запуска VPN.",
                {14, 400, muted, 1.6f, 0.25f}, 420);
  y = Paragraph(list, setter, y, "Подключение готовится · Мой билет в интернет · Понятно",
                {14, 500, white, 0, 0.1f});
  y = Paragraph(list, setter, y, "Thin 100 · Light 300 · Regular 400 · Medium 500 · Bold 700 · Black 900",
                {16, 400, white, 0, 0});
  for (int weight : {100, 300, 400, 500, 700, 900}) {
    y = Paragraph(list, setter, y, "Кестров VPN " + std::to_string(weight) + " AV Та", {18, weight, white, 0, 0});
  }
  float x = 20;
  // Relies on the icon values running from 0 up to kCount without gaps. Boxes 24 wide start every
  // 40, so icon 2 sits at x = 100.
  for (size_t i = 0; i < size_t(IconGlyph::kCount); ++i) {
    const IconRun icon = testing::Fonts()->Icon(static_cast<IconGlyph>(i), 24);
    list.FillRect(Rect{x, y, 24, 24}, Color{0x30FFFFFF});
    PaintIcon(list, icon, Point{x, y}, white);
    x += 40;
  }
  // `x` is already one step past the last small icon, so this large one continues the same row.
  const IconRun route = testing::Fonts()->Icon(IconGlyph::Route, 70);
  PaintIcon(list, route, Point{x, y}, red);
  // Clears the 70 high icon and leaves 20 below it as the bottom margin.
  y += 90;

  // Both passes replay the same list, so the pictures differ in scale and not in line breaks. A
  // failure ends the program with 1, and a picture already written stays on disk.
  for (float scale : {1.0f, 1.5f}) {
    auto pixels = RenderToBuffer(list, Size{720, y}, scale, Color{0xFF111719});
    if (!pixels) {
      std::fprintf(stderr, "render failed: %s\n", pixels.error().message.c_str());
      return 1;
    }
    // Exact comparison works here because `scale` is copied from the same literal.
    const auto file = out / (scale == 1.0f ? "text-samples-1x.png" : "text-samples-1.5x.png");
    if (auto written = WritePng(pixels->view(), file); !written) {
      std::fprintf(stderr, "%s\n", written.error().message.c_str());
      return 1;
    }
    std::printf("%s\n", file.string().c_str());
  }
  return 0;
}
