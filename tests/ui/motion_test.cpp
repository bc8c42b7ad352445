// Motion on the headless clock: easing curves, values that end exactly on their target,
// frames that stop when the last transition ends, press feedback, the dialog's exit on every
// way out, and reduced motion.
#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/core/animated_value.h"
#include "toolkit/theme/motion.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::Milliseconds;
using kv::TimePoint;
using kv::ui::AnimatedValue;
using kv::ui::Easing;
using kv::ui::Ease;

// Reference values solved to 1e-5 by bisection outside this code base.
TEST(Easing, FollowsTheCurvesAndEndsExactly) {
  const kv::ui::MotionTokens m;
  struct Case {
    Easing curve;
    float at25, at50, at75;
  };
  for (const Case& c : {Case{m.standard, 0.60722f, 0.87783f, 0.97548f},
                        Case{m.emphasizedDecelerate, 0.83153f, 0.95025f, 0.99051f},
                        Case{m.emphasizedAccelerate, 0.03534f, 0.154f, 0.40559f},
                        Case{m.standardAccelerate, 0.1285f, 0.37203f, 0.66757f}}) {
    EXPECT_NEAR(Ease(c.curve, 0.25f), c.at25, 1e-4);
    EXPECT_NEAR(Ease(c.curve, 0.5f), c.at50, 1e-4);
    EXPECT_NEAR(Ease(c.curve, 0.75f), c.at75, 1e-4);
    EXPECT_EQ(Ease(c.curve, 0.0f), 0.0f);
    EXPECT_EQ(Ease(c.curve, 1.0f), 1.0f);
    EXPECT_EQ(Ease(c.curve, -3.0f), 0.0f);
    EXPECT_EQ(Ease(c.curve, 7.0f), 1.0f);
    EXPECT_EQ(Ease(c.curve, NAN), 0.0f);
  }
}

TEST(AnimatedValue, EndsOnItsTargetAndRetargetsFromWhereItIs) {
  const kv::ui::Transition t{Milliseconds(200), kv::ui::MotionTokens{}.standard};
  const TimePoint start{};
  AnimatedValue v(0);
  EXPECT_EQ(v.AnimateTo(0.1f, t, start), start + Milliseconds(200));
  EXPECT_EQ(v.At(start), 0.0f);
  const float mid = v.At(start + Milliseconds(100));
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 0.1f);
  EXPECT_EQ(v.At(start + Milliseconds(200)), 0.1f);  // exactly, not a rounding step short
  EXPECT_FALSE(v.Running(start + Milliseconds(200)));

  // Turned back half-way: it starts from the value shown, with a whole transition.
  AnimatedValue w(0);
  w.AnimateTo(1, t, start);
  const float shown = w.At(start + Milliseconds(50));
  w.AnimateTo(0, t, start + Milliseconds(50));
  EXPECT_EQ(w.At(start + Milliseconds(50)), shown);
  EXPECT_EQ(w.At(start + Milliseconds(250)), 0.0f);

  // Aiming at the target it already runs to keeps its timing.
  EXPECT_EQ(w.AnimateTo(0, t, start + Milliseconds(100)), start + Milliseconds(250));
}

class Motion : public UiFixture {
 protected:
  kv::ui::Node* Button() { return FindControl("Мой билет в интернет"); }
  kv::Point CentreOf(kv::ui::Node* node) {
    const kv::Rect b = node->GlobalBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  // Frames every 16 ms, as the engine gives them, until none is wanted; returns how many.
  int RunFrames() {
    int frames = 0;
    kv::DisplayList list;
    while (runtime().NeedsFrame() && frames < 1000) {
      runtime().Frame(list);
      ++frames;
      if (runtime().NeedsFrame()) host().Advance(Milliseconds(16));
    }
    return frames;
  }
};

TEST_F(Motion, HoverFadesInAndFramesStopWhenItEnds) {
  StartProgram();
  RunFrames();
  kv::ui::Node* button = Button();
  ASSERT_NE(button, nullptr);
  const TimePoint start = runtime().now();
  runtime().PointerMove(CentreOf(button));
  EXPECT_EQ(button->motion.layer.At(start), 0.0f);
  host().Advance(Milliseconds(75));
  const float mid = button->motion.layer.At(runtime().now());
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 0.08f);

  const int frames = RunFrames();
  EXPECT_GE(frames, 4);   // the fade was drawn, not jumped
  EXPECT_LE(frames, 12);  // ~150 ms at 16 ms, then it stops
  EXPECT_EQ(button->motion.layer.At(runtime().now()), 0.08f);
  // Idle from here on: no frame wanted and no timer armed, however long nothing happens.
  host().Advance(Milliseconds(5000));
  EXPECT_FALSE(runtime().NeedsFrame());
  EXPECT_FALSE(host().scheduler().NextDeadline().has_value());
}

TEST_F(Motion, RipplesGrowFromThePressPointOrTheCentreForKeys) {
  StartProgram();
  kv::ui::Node* button = Button();
  ASSERT_NE(button, nullptr);
  const kv::Rect box = button->GlobalBounds();
  const kv::Point press{box.x + 30, box.y + 10};
  runtime().PointerMove(press);
  runtime().PointerDown(press);
  ASSERT_TRUE(button->motion.ripple.has_value());
  EXPECT_FLOAT_EQ(button->motion.ripple->origin.x, 30);
  EXPECT_FLOAT_EQ(button->motion.ripple->origin.y, 10);
  // Held: it stays; released: it fades once grown, and is then gone from the frames.
  host().Advance(Milliseconds(1000));
  EXPECT_EQ(button->motion.ripple->presence.At(runtime().now()), 1.0f);
  runtime().PointerLeave();
  host().FinishAnimations();
  EXPECT_EQ(button->motion.ripple->presence.At(runtime().now()), 0.0f);

  TabTo("Мой билет в интернет");
  kv::ui::Node* focused = runtime().focused();
  ASSERT_NE(focused, nullptr);
  runtime().KeyDown(kv::ui::Key::Space);
  ASSERT_TRUE(focused->motion.ripple.has_value());
  EXPECT_FLOAT_EQ(focused->motion.ripple->origin.x, focused->size.width / 2);
  EXPECT_FLOAT_EQ(focused->motion.ripple->origin.y, focused->size.height / 2);
}

// A press must read as a press: the held button is clearly darker or lighter than when it
// is only hovered (before, 8 % against 10 % of the label colour differed by 3 levels).
TEST_F(Motion, APressLooksClearlyDifferentFromAHover) {
  StartProgram();
  kv::ui::Node* button = FindControl("Подключение готовится");
  ASSERT_NE(button, nullptr);
  const kv::Rect box = button->GlobalBounds();
  const kv::Point probe{box.x + 20, box.y + box.height / 2};  // on the container, off the label
  runtime().PointerMove(probe);
  host().FinishAnimations();
  const uint32_t hovered = host().Render().view().Row(int(probe.y))[int(probe.x)];
  runtime().PointerDown(probe);
  host().Advance(Milliseconds(400));
  const uint32_t pressed = host().Render().view().Row(int(probe.y))[int(probe.x)];
  int largest = 0;
  for (int shift : {0, 8, 16}) largest = std::max(largest, std::abs(int((hovered >> shift) & 255) - int((pressed >> shift) & 255)));
  EXPECT_GE(largest, 12) << std::hex << hovered << " hovered, " << pressed << " pressed";
}

// Every way out of the dialog plays its exit: it no longer counts as open and takes no
// input, but it is drawn until the exit ends.
TEST_F(Motion, EveryWayOutOfTheDialogUsesTheExit) {
  enum class Way { Escape, OutsideTap, Button };
  for (Way way : {Way::Escape, Way::OutsideTap, Way::Button}) {
    SCOPED_TRACE(int(way));
    TearDown();
    SetUp();
    StartProgram();
    Show(Scene::Dialog);
    switch (way) {
      case Way::Escape:
        runtime().KeyDown(kv::ui::Key::Escape);
        break;
      case Way::OutsideTap:
        runtime().PointerDown({5, 400});
        runtime().PointerUp({5, 400});
        break;
      case Way::Button:
        ClickText("Понятно");
        break;
    }
    host().Settle();
    EXPECT_EQ(runtime().dialogCount(), 0u);
    host().Advance(Milliseconds(100));
    const auto texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Понятно"), texts.end()) << "gone before its exit";
    // Deaf while leaving: a click on the page's button below reaches it.
    ClickText("Мой билет в интернет");
    EXPECT_EQ(SelectedTab(), 2);
    host().FinishAnimations();
    host().Render();
    const auto after = Texts();
    EXPECT_EQ(std::find(after.begin(), after.end(), "Понятно"), after.end());
    EXPECT_FALSE(runtime().NeedsFrame());
  }
}

// The snack bar is as wide as its text needs, within the least and the most width a snack
// bar may take, and enters and leaves rather than popping.
TEST_F(Motion, TheSnackBarFitsItsTextAndComesAndGoes) {
  StartProgram();
  runtime().ShowSnackBar("Коротко.", Milliseconds(1000));
  host().Settle();
  runtime().Update();
  kv::ui::Node* shortText = FindText("Коротко.");
  ASSERT_NE(shortText, nullptr);
  const auto& tokens = runtime().theme().components.snackBar;
  kv::ui::Node* bar = shortText;
  while (bar->parent() && bar->parent()->size.width < 1000) bar = bar->parent();
  EXPECT_FLOAT_EQ(bar->size.width, tokens.minWidth);
  const auto* entry = runtime().currentSnackBar();
  ASSERT_NE(entry, nullptr);
  EXPECT_LT(entry->presence->At(runtime().now() + Milliseconds(50)), 1.0f) << "it enters";
  host().Advance(Milliseconds(1000));
  EXPECT_EQ(runtime().currentSnackBar(), nullptr);
  EXPECT_NE(FindText("Коротко."), nullptr) << "drawn while it leaves";
  host().FinishAnimations();
  EXPECT_EQ(FindText("Коротко."), nullptr);

  // A long one wraps inside the widest bar.
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "слово ";
  runtime().ShowSnackBar(longText, Milliseconds(1000));
  host().Settle();
  runtime().Update();
  bar = FindText(longText);
  ASSERT_NE(bar, nullptr);
  while (bar->parent() && bar->parent()->size.width < 1000) bar = bar->parent();
  EXPECT_LE(bar->size.width, tokens.maxWidth);
  EXPECT_GT(bar->size.width, tokens.maxWidth - 60);
  EXPECT_GT(bar->size.height, tokens.minHeight) << "wrapped";
}

}  // namespace
}  // namespace kestrov::testing
