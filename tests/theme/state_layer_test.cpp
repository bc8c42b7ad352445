/*
 * Checks that StateLayerOpacity picks one opacity rather than adding them: the first two flags
 * together give 0.10, not 0.18.
 */
#include "toolkit/theme/state_layer.h"

#include <gtest/gtest.h>

namespace kv::ui {
namespace {

TEST(StateLayer, OneLayerShowsAndPressWins) {
  // The table expects these defaults, so pressed may only change after the loop.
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

}  // namespace
}  // namespace kv::ui
