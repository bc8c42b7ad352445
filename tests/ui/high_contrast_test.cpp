// The system's contrast theme: focus rings and control outlines in the system's colours
// while it is on, every brand colour as it was, and back again when it is turned off;
// switched while running, the colours ease over the theme change (at once with reduced
// motion).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "painted_commands.h"
#include "portable/raster/display_list.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/theme/theme.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::Rect;

// A dark system palette whose control colours differ from every brand colour.
constexpr kv::ui::SystemContrast kSystem{kv::Color{0xFF000000}, kv::Color{0xFFFFFFFF}, kv::Color{0xFF1AEBFF},
                                         kv::Color{0xFF000001}, kv::Color{0xFF000002}, kv::Color{0xFFFFFF00}};

bool Near(const Rect& a, const Rect& b) {
  return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.width - b.width) < 0.01f &&
         std::abs(a.height - b.height) < 0.01f;
}

class HighContrast : public UiFixture {
 protected:
  std::vector<Painted> Frame() {
    kv::DisplayList list;
    runtime().Frame(list);
    return PaintedShapes(list);
  }
  // The colour of the stroke drawn exactly at `rect` with `width`, if any.
  static std::optional<kv::Color> StrokeAt(const std::vector<Painted>& frame, Rect rect, float width) {
    for (const Painted& p : frame) {
      if (p.op == PaintedOp::kStrokeRoundedRect && Near(p.rect, rect) && p.strokeWidth == width) return p.color;
    }
    return std::nullopt;
  }
  // Every fill's colour in order: what the brand decides.
  static std::vector<uint32_t> Fills(const std::vector<Painted>& frame) {
    std::vector<uint32_t> fills;
    for (const Painted& p : frame) {
      if (p.op == PaintedOp::kFillRect || p.op == PaintedOp::kFillRoundedRect) fills.push_back(p.color.argb);
    }
    return fills;
  }
};

TEST_F(HighContrast, RingAndOutlinesTakeTheSystemsColoursAndNothingElseChanges) {
  StartProgram();
  Show(Scene::FocusOnCard);
  const std::vector<Painted> brand = Frame();
  const Rect signIn = FindControl("Войти / зарегистрироваться на сайте")->GlobalBounds();
  const Rect promo = FindControl("Промокод на сайте")->GlobalBounds();
  const kv::Color brandRing = runtime().theme().components.focusRing.color;
  ASSERT_EQ(StrokeAt(brand, signIn.Inset(-5), 3), brandRing);
  EXPECT_FALSE(StrokeAt(brand, promo, 1)) << "a text button has no outline of its own";

  runtime().SetSystemContrast(kSystem);
  // Half-way through the theme change the ring is between the two colours and the outlines
  // are fading in.
  const auto halfwayThere = [&](const char* when) {
    SCOPED_TRACE(when);
    host().Advance(kv::Milliseconds(100));
    const std::vector<Painted> halfway = Frame();
    const std::optional<kv::Color> ring = StrokeAt(halfway, signIn.Inset(-5), 3);
    ASSERT_TRUE(ring);
    EXPECT_NE(*ring, brandRing);
    EXPECT_NE(*ring, kSystem.highlight);
    const std::optional<kv::Color> outline = StrokeAt(halfway, promo, 1);
    ASSERT_TRUE(outline);
    EXPECT_GT(outline->a(), 0);
    EXPECT_LT(outline->a(), 255);
    EXPECT_EQ(Fills(halfway), Fills(brand)) << "a fill changed colour";
  };
  halfwayThere("turning on");
  host().FinishAnimations();
  const std::vector<Painted> contrast = Frame();
  // The ring in the highlight colour, with a line of the highlight's text colour inside it.
  EXPECT_EQ(StrokeAt(contrast, signIn.Inset(-5), 3), kSystem.highlight);
  EXPECT_EQ(StrokeAt(contrast, signIn.Inset(-2), 1), kSystem.highlightText);
  // Every control outlined in the control colour that stands out on the dark page: the
  // button text colour of a dark palette.
  EXPECT_EQ(StrokeAt(contrast, signIn, 1), kSystem.buttonText);
  EXPECT_EQ(StrokeAt(contrast, promo, 1), kSystem.buttonText);
  EXPECT_EQ(Fills(contrast), Fills(brand)) << "a fill changed colour";

  // Turned off while running: the brand's look comes back exactly.
  runtime().SetSystemContrast(std::nullopt);
  halfwayThere("turning off");
  host().FinishAnimations();
  const std::vector<Painted> again = Frame();
  EXPECT_EQ(StrokeAt(again, signIn.Inset(-5), 3), brandRing);
  EXPECT_FALSE(StrokeAt(again, promo, 1));
  EXPECT_EQ(Fills(again), Fills(brand));
}

TEST_F(HighContrast, OutlinedButtonsAndTheSelectedDestinationUseTheSystemsColour) {
  StartProgram();
  runtime().SetReducedMotion(true);  // the switch takes effect at once
  runtime().SetSystemContrast(kSystem);
  std::vector<Painted> frame = Frame();
  const Rect ticket = FindControl("Мой билет в интернет")->GlobalBounds();
  EXPECT_EQ(StrokeAt(frame, ticket, 1), kSystem.buttonText) << "replaces the outline's brand colour";
  size_t outlinedIndicators = 0;
  const Rect bar = FindControl("Главная")->GlobalBounds();
  for (const Painted& p : frame) {
    outlinedIndicators += p.op == PaintedOp::kStrokeRoundedRect && p.color == kSystem.buttonText &&
                          bar.Contains({p.rect.x + p.rect.width / 2, p.rect.y + p.rect.height / 2});
  }
  EXPECT_EQ(outlinedIndicators, 1u) << "the selected destination's indicator";

  // The contrast theme survives a new theme from the application, which knows nothing of it.
  kv::ui::Theme fresh = runtime().theme();
  fresh.systemContrast.reset();
  runtime().SetTheme(fresh);
  ClickText("Локации");
  host().FinishAnimations();  // the new tab fades in
  frame = Frame();
  EXPECT_EQ(StrokeAt(frame, FindControl("Открыть сайт")->GlobalBounds(), 1), kSystem.buttonText);
}

}  // namespace
}  // namespace kestrov::testing
