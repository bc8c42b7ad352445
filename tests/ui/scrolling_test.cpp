// The page's list stops at its end: no input scrolls it past, and a window that grows while
// the list is at its end keeps the last item at the bottom instead of leaving space below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "toolkit/core/input.h"
#include "toolkit/core/scroll_state.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::ui::Key;
using kv::ui::Node;

class Scrolling : public UiFixture {
 protected:
  // Where the last input sent the list (it glides there).
  float Offset(Node* list) { return list->Local<kv::ui::ScrollState>().target(); }
  // Space between the last item's bottom and the list's bottom, once it got there.
  float SpaceBelowTheEnd(Node* list) {
    host().FinishAnimations();
    const kv::Rect box = list->GlobalBounds();
    const kv::Rect content = list->child(0).GlobalBounds();
    return box.bottom() - content.bottom();
  }
};

TEST_F(Scrolling, NoInputScrollsPastTheEnd) {
  const struct {
    const char* what;
    std::function<void(kv::ui::UiRuntime&)> input;
  } cases[] = {
      {"End", [](kv::ui::UiRuntime& r) { r.KeyDown(Key::End); }},
      {"Page Down", [](kv::ui::UiRuntime& r) { r.KeyDown(Key::PageDown); }},
      {"Down", [](kv::ui::UiRuntime& r) { r.KeyDown(Key::Down); }},
      {"wheel", [](kv::ui::UiRuntime& r) { r.Wheel({210, 300}, 3 * kv::ui::kWheelNotch); }},
  };
  StartProgram({420, 650});
  Node* list = List();
  ASSERT_NE(list, nullptr);
  const auto& state = list->Local<kv::ui::ScrollState>();
  const float end = state.contentExtent - state.viewportExtent;
  ASSERT_GT(end, 100) << "Home must overflow the minimum window";
  for (const auto& c : cases) {
    runtime().KeyDown(Key::Home);
    ASSERT_EQ(Offset(list), 0) << c.what;
    for (int i = 0; i < 30; ++i) {
      c.input(runtime());
      ASSERT_LE(Offset(list), end) << c.what << " after " << i + 1;
    }
    EXPECT_FLOAT_EQ(Offset(list), end) << c.what;
    EXPECT_NEAR(SpaceBelowTheEnd(list), 0, 0.01f) << c.what;
    // One notch back up moves the content by one notch.
    const float before = list->child(0).GlobalBounds().y;
    runtime().KeyDown(Key::Up);
    host().FinishAnimations();
    EXPECT_FLOAT_EQ(list->child(0).GlobalBounds().y - before, kv::ui::kWheelNotch) << c.what;
  }
}

TEST_F(Scrolling, AWindowGrownAtTheEndKeepsTheLastItemAtTheBottom) {
  StartProgram({420, 650});
  Node* list = List();
  ASSERT_NE(list, nullptr);
  runtime().KeyDown(Key::End);
  ASSERT_NEAR(SpaceBelowTheEnd(list), 0, 0.01f);

  runtime().SetViewport({420, 760}, 1.0f);
  list = List();
  EXPECT_NEAR(SpaceBelowTheEnd(list), 0, 0.01f) << "taller window";

  // Tall enough for everything: the list starts at its top again.
  runtime().SetViewport({1050, 820}, 1.0f);
  list = List();
  EXPECT_FLOAT_EQ(Offset(list), 0);
  EXPECT_FLOAT_EQ(list->child(0).GlobalBounds().y, list->GlobalBounds().y);
}

// Wheel notches glide the list (repeated ones extend the glide); the thumb follows a drag
// at once and a click on the track pages towards it.
TEST_F(Scrolling, WheelGlidesAndTheScrollbarIsDraggedAndPaged) {
  StartProgram({420, 650});
  Node* list = List();
  ASSERT_NE(list, nullptr);
  auto& state = list->Local<kv::ui::ScrollState>();
  runtime().Wheel({210, 300}, kv::ui::kWheelNotch);
  runtime().Wheel({210, 300}, kv::ui::kWheelNotch);
  EXPECT_FLOAT_EQ(Offset(list), 2 * kv::ui::kWheelNotch) << "the second notch extends the first";
  host().Advance(kv::Milliseconds(50));
  runtime().Update();
  EXPECT_GT(state.offset, 0);
  EXPECT_LT(state.offset, 2 * kv::ui::kWheelNotch) << "on its way, not there at once";
  host().FinishAnimations();
  EXPECT_FLOAT_EQ(state.offset, 2 * kv::ui::kWheelNotch);

  // Drag the thumb to the bottom of the track: the list is at its end, without a glide.
  const kv::Rect box = list->GlobalBounds();
  const auto bar = kv::ui::ScrollbarOf(state, {0, 0, box.width, box.height}, runtime().theme().components.scrollbar);
  ASSERT_TRUE(bar.Shown());
  const kv::Point grab{box.x + bar.thumb.x + bar.thumb.width / 2, box.y + bar.thumb.y + 5};
  runtime().PointerMove(grab);
  runtime().PointerDown(grab);
  runtime().PointerMove({grab.x, box.bottom() + 50});
  runtime().Update();
  EXPECT_FLOAT_EQ(state.offset, state.maxOffset());
  runtime().PointerUp({grab.x, box.bottom() + 50});
  EXPECT_EQ(runtime().focused(), nullptr) << "the drag pressed nothing below the bar";

  // A click on the track above the thumb pages up by one page.
  const float before = state.offset;
  const kv::Point track{grab.x, box.y + 10};
  runtime().PointerDown(track);
  runtime().PointerUp(track);
  host().FinishAnimations();
  EXPECT_FLOAT_EQ(state.offset, std::max(0.0f, before - state.pageExtent()));
  EXPECT_LT(state.offset, before);
}

// The thumb is hidden at rest. Scrolling shows it at once and it stays until a moment after
// the list stopped, then fades; with reduced motion that jumps to its end (hidden). Pointing
// at its track shows it either way. Once it has gone, no frame is asked for.
TEST_F(Scrolling, TheThumbShowsWhileScrollingAndHidesAtRest) {
  using kv::Milliseconds;
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "motion");
    StartProgram({420, 650});
    runtime().SetReducedMotion(reduced);
    Node* list = List();
    ASSERT_NE(list, nullptr);
    const auto& state = list->Local<kv::ui::ScrollState>();
    const auto& motion = runtime().theme().motion;
    const auto visible = [&] { return state.ThumbVisibility(runtime().now()); };
    EXPECT_EQ(visible(), 0) << "hidden at rest";

    runtime().Wheel({210, 300}, kv::ui::kWheelNotch);
    if (reduced) {
      EXPECT_EQ(visible(), 0) << "the show-and-hide jumps to its end";
    } else {
      EXPECT_EQ(visible(), 1) << "shown as soon as the list moves";
      const auto stops = state.glide.end() - runtime().now();
      host().Advance(std::chrono::duration_cast<Milliseconds>(stops + motion.scrollbarLinger) - Milliseconds(1));
      EXPECT_EQ(visible(), 1) << "still there just before the linger ends";
      host().Advance(Milliseconds(1) + motion.scrollbar.duration / 2);
      EXPECT_GT(visible(), 0);
      EXPECT_LT(visible(), 1) << "fading";
    }
    host().FinishAnimations();
    EXPECT_EQ(visible(), 0);
    host().Render();
    EXPECT_FALSE(runtime().NeedsFrame()) << "nothing left to draw once it has gone";

    // Pointing at the track shows it; it stays a moment after the pointer leaves.
    const kv::Rect box = list->GlobalBounds();
    const auto bar = kv::ui::ScrollbarOf(state, {0, 0, box.width, box.height}, runtime().theme().components.scrollbar);
    ASSERT_TRUE(bar.Shown());
    runtime().PointerMove({box.x + bar.track.x + bar.track.width / 2, box.y + bar.track.y + 10});
    host().FinishAnimations();
    EXPECT_EQ(visible(), 1) << "shown while pointed at";
    runtime().PointerMove({box.x + 20, box.y + 20});
    if (!reduced) {
      host().Advance(std::chrono::duration_cast<Milliseconds>(motion.scrollbarLinger) - Milliseconds(1));
      EXPECT_EQ(visible(), 1) << "still there just after the pointer left";
    }
    host().FinishAnimations();
    EXPECT_EQ(visible(), 0);
  }
}

}  // namespace
}  // namespace kestrov::testing
