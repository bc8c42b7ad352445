// Redrawing only what changed: through hover, a press ripple, a tab change, the dialog, the
// snack bar, a tooltip and scrolling, frames redrawn into one retained buffer from their
// damage alone must equal frames drawn whole, pixel for pixel; and a hover damages only
// the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "portable/raster/frame_renderer.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::Milliseconds;

class Damage : public UiFixture {
 protected:
  // Draws the next frame whole and from its damage into the retained buffer, and expects
  // them equal and every pixel that changed to lie in the damage (only it is presented);
  // returns the damaged rects.
  std::vector<kv::IntRect> Frame(const std::string& what) {
    const kv::PixelBuffer whole = host().Render();
    const kv::PixelBuffer before = retained_;
    const kv::PixelView target = retained_.view();
    const auto rects = renderer_.Render(host().lastFrame(), target, runtime().scale(), runtime().theme().pageBackground);
    EXPECT_EQ(whole.width(), retained_.width());
    EXPECT_EQ(whole.height(), retained_.height());
    auto damaged = [&](int x, int y) {
      return std::any_of(rects.begin(), rects.end(),
                         [&](const kv::IntRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; });
    };
    int differing = 0, firstX = -1, firstY = -1, unpresented = 0;
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) {
        if (before.view().Row(y)[x] != target.Row(y)[x] && !damaged(x, y)) ++unpresented;
        if (whole.view().Row(y)[x] == target.Row(y)[x]) continue;
        if (differing++ == 0) firstX = x, firstY = y;
      }
    }
    EXPECT_EQ(differing, 0) << what << " at " << runtime().now().time_since_epoch().count() << ": first at " << firstX
                            << "," << firstY;
    EXPECT_EQ(unpresented, 0) << what << ": pixels changed outside the damage";
    return {rects.begin(), rects.end()};
  }
  // Frames every 16 ms until no more are wanted, each checked.
  void FramesUntilIdle(const std::string& what, const std::function<void(const std::vector<kv::IntRect>&)>& check = {}) {
    for (int i = 0; i < 200; ++i) {
      const auto rects = Frame(what);
      if (check) check(rects);
      if (!runtime().NeedsFrame()) return;
      host().Advance(Milliseconds(16));
    }
    ADD_FAILURE() << what << " never settled";
  }
  kv::Point CentreOf(kv::ui::Node* node) {
    const kv::Rect b = node->GlobalBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  static kv::ui::Node* WithTooltip(kv::ui::Node& node) {
    if (const auto* i = node.view().interaction(); i && !i->tooltip.empty()) return &node;
    for (auto& child : node.children()) {
      if (kv::ui::Node* hit = WithTooltip(*child)) return hit;
    }
    return nullptr;
  }
  void Begin(float scale, kv::Size window = {1050, 820}) {
    host().SetViewport(window, scale);
    retained_ = kv::PixelBuffer(int(window.width * scale), int(window.height * scale));
  }
  // Frames every 16 ms for `ms`, each checked.
  void FramesFor(const std::string& what, int ms) {
    for (int t = 0; t < ms; t += 16) {
      Frame(what);
      host().Advance(Milliseconds(16));
    }
  }

  kv::PixelBuffer retained_;
  kv::FrameRenderer renderer_;
};

std::string Describe(const std::vector<kv::IntRect>& rects) {
  std::string s;
  for (const kv::IntRect& r : rects) s += " [" + std::to_string(r.x0) + "," + std::to_string(r.y0) + " " + std::to_string(r.x1) + "," + std::to_string(r.y1) + "]";
  return s;
}

// Pixel rects within `bounds` (logical) grown by `reach` logical pixels, at `scale`.
bool Inside(const std::vector<kv::IntRect>& rects, kv::Rect bounds, float reach, float scale) {
  for (const kv::IntRect& r : rects) {
    if (r.x0 < (bounds.x - reach) * scale || r.y0 < (bounds.y - reach) * scale ||
        r.x1 > (bounds.right() + reach) * scale || r.y1 > (bounds.bottom() + reach) * scale) {
      return false;
    }
  }
  return true;
}

class DamageAtScale : public Damage, public ::testing::WithParamInterface<float> {};

TEST_P(DamageAtScale, RedrawingTheDamageEqualsDrawingWhole) {
  const float scale = GetParam();
  StartProgram();
  Begin(scale);
  EXPECT_EQ(Frame("first").size(), 1u) << "the first frame is drawn whole";
  FramesUntilIdle("start");
  EXPECT_TRUE(Frame("unchanged").empty());

  kv::ui::Node* button = FindControl("Подключение готовится");
  ASSERT_NE(button, nullptr);
  const kv::Rect box = button->GlobalBounds();
  // The state layer fades in: only the control (and its own reach) is redrawn.
  runtime().PointerMove(CentreOf(button));
  FramesUntilIdle("hover", [&](const std::vector<kv::IntRect>& rects) {
    EXPECT_TRUE(Inside(rects, box, 2, scale)) << "hover damage beyond the control";
  });
  // Held, the ripple grows from the press; the pointer leaving lets it fade with the hover.
  runtime().PointerDown({box.x + 20, box.y + 10});
  FramesUntilIdle("ripple", [&](const std::vector<kv::IntRect>& rects) {
    EXPECT_TRUE(Inside(rects, box, 2, scale)) << "ripple damage beyond the control" << Describe(rects);
  });
  runtime().PointerLeave();
  FramesUntilIdle("leave", [&](const std::vector<kv::IntRect>& rects) {
    EXPECT_TRUE(Inside(rects, box, 2, scale)) << "fading damage beyond the control" << Describe(rects);
  });
  runtime().PointerUp({5, 5});
  FramesUntilIdle("release");

  ClickText("Локации");
  FramesUntilIdle("tab change");
  ClickText("Главная");
  FramesUntilIdle("tab back");

  runtime().KeyDown(kv::ui::Key::Tab);
  runtime().KeyDown(kv::ui::Key::Enter);
  FramesUntilIdle("dialog in");
  runtime().KeyDown(kv::ui::Key::Escape);
  FramesUntilIdle("dialog out");

  runtime().ShowSnackBar("Не удалось открыть сайт.", Milliseconds(300));
  FramesUntilIdle("snack bar in");
  host().Advance(Milliseconds(300));
  FramesUntilIdle("snack bar out");

  // The pointer rests on the top bar's information button: its tooltip comes.
  kv::ui::Node* info = WithTooltip(*runtime().root());
  ASSERT_NE(info, nullptr);
  runtime().PointerMove(CentreOf(info));
  host().Advance(Milliseconds(1000));
  ASSERT_TRUE(runtime().tooltip().has_value());
  FramesUntilIdle("tooltip");
  runtime().PointerLeave();
  FramesUntilIdle("tooltip gone");

  runtime().Wheel({525, 500}, 3 * kv::ui::kWheelNotch);
  FramesUntilIdle("wheel");
  runtime().KeyDown(kv::ui::Key::End);
  FramesUntilIdle("end");
}

// The page beneath the dialog is kept as a surface while the dialog is shown: a page that
// changes under the scrim (the opening button's ripple and hover fading), the dialog closed
// each way, and a window resized while it enters are never shown stale.
TEST_P(DamageAtScale, ThePageBeneathTheDialogIsNeverStale) {
  const float scale = GetParam();
  StartProgram();
  Begin(scale);
  FramesUntilIdle("start");
  const std::string opener = "Подключение готовится";

  ClickText(opener);
  ASSERT_EQ(runtime().dialogCount(), 1u);
  FramesUntilIdle("in over the button's ripple");
  runtime().PointerMove({5, 5});
  runtime().PointerDown({5, 5});
  runtime().PointerUp({5, 5});
  ASSERT_EQ(runtime().dialogCount(), 0u);
  FramesUntilIdle("out by a tap outside");

  ClickText(opener);
  FramesFor("entering", 100);
  ClickText("Понятно");
  ASSERT_EQ(runtime().dialogCount(), 0u);
  FramesUntilIdle("out by its button while entering");

  ClickText(opener);
  FramesFor("entering", 64);
  Begin(scale, {900, 700});
  FramesFor("resized while entering", 64);
  runtime().KeyDown(kv::ui::Key::Escape);
  FramesUntilIdle("out by Escape");
  EXPECT_TRUE(Frame("closed").empty());
}

INSTANTIATE_TEST_SUITE_P(Scales, DamageAtScale, ::testing::Values(1.0f, 1.5f));

}  // namespace
}  // namespace kestrov::testing
