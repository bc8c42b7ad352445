#include "portable/raster/text_coverage_curve.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(TextCoverageCurve, LightTextGainsDarkTextLosesEdgesSharpenEndsStayPut) {
  struct Case {
    uint32_t rgb;
    int atHalf;  // curve(128), +-2
  };
  // Light text on dark backgrounds is thickened, dark text on light ones thinned, by the
  // same amount; a colour of middle lightness is left as it is at half coverage. Each value
  // is the gamma step's v then the contrast step's v^2 (3 - 2v).
  const Case cases[] = {
      {0xFFFFFF, 173},  // white: v = (128/255)^(1/1.45) = 0.622
      {0xE6E1E5, 162},  // the dark theme's on-surface text
      {0x777777, 128},  // L* = 50
      {0x000000, 83},   // black: v = 1 - (127/255)^(1/1.45) = 0.382
  };
  for (const Case& c : cases) {
    const CoverageCurve& curve = TextCoverageCurve(Color{0xFF000000u | c.rgb});
    EXPECT_EQ(curve[0], 0) << std::hex << c.rgb;
    EXPECT_EQ(curve[255], 255) << std::hex << c.rgb;
    EXPECT_NEAR(curve[128], c.atHalf, 2) << std::hex << c.rgb;
    for (int i = 1; i < 256; ++i) ASSERT_GE(curve[size_t(i)], curve[size_t(i - 1)]) << std::hex << c.rgb << " at " << i;
  }
  // The contrast step: 90 % coverage (0.865 after the gamma step) is drawn 95 %, 10 %
  // (0.135) is drawn 5 %.
  const CoverageCurve& middle = TextCoverageCurve(Color{0xFF777777u});
  EXPECT_NEAR(middle[230], 242, 2);
  EXPECT_NEAR(middle[26], 13, 2);
  // Alpha plays no part: a translucent label uses its colour's curve.
  EXPECT_EQ(&TextCoverageCurve(Color{0x80FFFFFFu}), &TextCoverageCurve(Color{0xFFFFFFFFu}));
}

}  // namespace
}  // namespace kv
