#include "toolkit/theme/color_science/cam16.h"

#include <gtest/gtest.h>

#include <limits>

#include "toolkit/theme/color_science/hct.h"

namespace kv::color {
namespace {

struct Reference {
  uint32_t argb;
  double hue, chroma, tone;
};

// Published HCT coordinates of the sRGB primaries. Hue and chroma are given to 0.05: the
// sRGB -> XYZ matrix is published in several roundings (IEC's four decimals, derived from
// the primaries with one or another D65), and pure blue's hue moves by 0.03° between them.
TEST(Hct, PublishedReferencePoints) {
  const Reference references[] = {
      {0xFFFF0000, 27.41, 113.36, 53.24},
      {0xFF00FF00, 142.14, 108.41, 87.74},
      {0xFF0000FF, 282.79, 87.23, 32.30},
  };
  for (const Reference& r : references) {
    Hct hct = HctFromColor(Color{r.argb});
    EXPECT_NEAR(hct.hue, r.hue, 0.05) << std::hex << r.argb;
    EXPECT_NEAR(hct.chroma, r.chroma, 0.05) << std::hex << r.argb;
    EXPECT_NEAR(hct.tone, r.tone, 0.01) << std::hex << r.argb;
  }
}

TEST(Hct, WhiteAndBlackAreTheEndsOfTone) {
  Hct white = HctFromColor(Color{0xFFFFFFFF});
  EXPECT_NEAR(white.tone, 100, 1e-9);
  // The model's white is not perfectly achromatic under its own grey-world adaptation.
  EXPECT_LT(white.chroma, 3);
  Hct black = HctFromColor(Color{0xFF000000});
  EXPECT_EQ(black.tone, 0);
  EXPECT_EQ(black.chroma, 0);
  // Alpha plays no part.
  Hct clear = HctFromColor(Color{0x00FF0000});
  EXPECT_DOUBLE_EQ(clear.hue, HctFromColor(Color{0xFFFF0000}).hue);
}

TEST(Hct, HueNormalisation) {
  EXPECT_DOUBLE_EQ(NormalizeHue(0), 0);
  EXPECT_DOUBLE_EQ(NormalizeHue(360), 0);
  EXPECT_DOUBLE_EQ(NormalizeHue(-30), 330);
  EXPECT_DOUBLE_EQ(NormalizeHue(725), 5);
  EXPECT_DOUBLE_EQ(NormalizeHue(-1e-20), 0);
  EXPECT_DOUBLE_EQ(NormalizeHue(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Cam16, InverseReturnsTheStimulusAcrossTheGamut) {
  for (int r = 0; r < 256; r += 51)
    for (int g = 0; g < 256; g += 51)
      for (int b = 0; b < 256; b += 51) {
        Xyz xyz = XyzFromLinear(
            LinearFromColor(Color::FromArgb(255, uint8_t(r), uint8_t(g), uint8_t(b))));
        Cam16 cam = Cam16FromXyz(xyz);
        std::optional<Xyz> back = XyzFromCam16(cam.j, cam.chroma, cam.hue);
        ASSERT_TRUE(back) << r << "," << g << "," << b;
        EXPECT_NEAR(back->x, xyz.x, 1e-6) << r << "," << g << "," << b;
        EXPECT_NEAR(back->y, xyz.y, 1e-6) << r << "," << g << "," << b;
        EXPECT_NEAR(back->z, xyz.z, 1e-6) << r << "," << g << "," << b;
      }
}

// With the illuminant fully discounted, adaptation maps the white onto equal cone responses:
// it has no hue left, and its lightness is 100 by definition.
TEST(Cam16, DiscountedWhiteIsAchromatic) {
  ViewingConditions vc = MakeViewingConditions(kWhiteD65, 64, 20, kAverageSurround, true);
  Cam16 white = Cam16FromXyz(kWhiteD65, vc);
  EXPECT_NEAR(white.j, 100, 1e-9);
  EXPECT_NEAR(white.chroma, 0, 1e-6);
  // Under the default, partly adapted conditions the white keeps a trace of chroma.
  EXPECT_NEAR(Cam16FromXyz(kWhiteD65).j, 100, 1e-9);
  EXPECT_GT(Cam16FromXyz(kWhiteD65).chroma, 2);
}

TEST(Cam16, AppearanceNoStimulusHasIsRejected) {
  // Darker than black can be, yet strongly coloured: beyond the model's response range.
  EXPECT_FALSE(XyzFromCam16(0.01, 150, 270));
  std::optional<Xyz> black = XyzFromCam16(0, 50, 10);
  ASSERT_TRUE(black);
  EXPECT_EQ(black->y, 0);
}

}  // namespace
}  // namespace kv::color
