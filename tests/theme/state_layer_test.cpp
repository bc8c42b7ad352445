#include "toolkit/theme/state_layer.h"

#include <gtest/gtest.h>

namespace kv::ui {
namespace {

TEST(StateLayer, OneLayerShowsAndPressWins) {
  StateLayerOpacities o;
  struct Case {
    InteractionState state;
    float opacity;
  };
  const Case cases[] = {
      {{false, false, false}, 0.0f}, {{true, false, false}, 0.08f}, {{false, true, false}, 0.10f},
      {{false, false, true}, 0.10f}, {{true, true, false}, 0.10f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(StateLayerOpacity(o, c.state), c.opacity);
  // Pressed outranks focus even when their opacities differ.
  o.pressed = 0.12f;
  EXPECT_FLOAT_EQ(StateLayerOpacity(o, {true, true, true}), 0.12f);
}

TEST(StateLayer, ComposesOverAnOpaqueContainer) {
  // onPrimary-like dark content over a light container at 8 %: 0.92·container + 0.08·content.
  Color over = ComposeStateLayer(Color{0xFFFFB3AC}, Color{0xFF561E1A}, 0.08f);
  EXPECT_EQ(over.argb, 0xFFF1A7A0u);
  EXPECT_EQ(ComposeStateLayer(Color{0xFF123456}, Color{0xFFFFFFFF}, 0).argb, 0xFF123456u);
  EXPECT_EQ(ComposeStateLayer(Color{0xFF123456}, Color{0xFFFFFFFF}, 1).argb, 0xFFFFFFFFu);
  EXPECT_EQ(ComposeStateLayer(Color{0xFF123456}, Color{0xFFFFFFFF}, 7).argb, 0xFFFFFFFFu);
  EXPECT_EQ(ComposeStateLayer(Color{0xFF123456}, Color{0xFFFFFFFF}, -1).argb, 0xFF123456u);
}

TEST(StateLayer, TransparentContainerGivesTranslucentContent) {
  // A text button has no container: the layer is the content colour at the layer's opacity.
  Color layer = ComposeStateLayer(Color{0x00000000}, Color{0xFFFFB3AC}, 0.10f);
  EXPECT_EQ(layer.argb, 0x1AFFB3ACu);  // 0.10 · 255 = 25.5 -> 26
  EXPECT_EQ(ComposeStateLayer(Color{0x00000000}, Color{0xFFFFB3AC}, 0).argb, 0u);
  // Half-transparent container: alphas combine, colour is weighted by them.
  Color mixed = ComposeStateLayer(Color{0x80000000}, Color{0xFFFFFFFF}, 0.5f);
  EXPECT_EQ(mixed.a(), 0xC0);
  EXPECT_EQ(mixed.r(), 0xAA);
}

}  // namespace
}  // namespace kv::ui
