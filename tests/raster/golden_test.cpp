// Small scenes compared with PNGs in golden/ that were looked at and approved. Set
// KV_UPDATE_GOLDEN=1 to rewrite them after a deliberate change, then look again.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "portable/raster/png_file.h"
#include "portable/raster/render_to_buffer.h"
#include "portable/raster/pixel_math.h"
#include "tests/raster/raster_test_util.h"

namespace kv {
namespace {

const Color kRed{0xFFD92328u}, kWhite{0xFFFFFFFFu};

std::filesystem::path GoldenPath(const std::string& name) { return std::filesystem::path(KV_RASTER_GOLDEN_DIR) / name; }

// Returns an empty vector when the file can't be opened, which the test reports as a missing
// picture. Binary mode keeps the PNG bytes from being translated as text.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void RecordShapes(DisplayList& l) {
  l.FillRoundedRect({2, 2, 20, 14}, CornerRadii::All(6), kRed);
  l.FillRoundedRect({26, 2, 20, 14}, {8, 0, 4, 0}, kWhite);
  l.StrokeRoundedRect({2.5f, 19.5f, 43, 10}, CornerRadii::All(5), 1.5f, Color{0xFF8A9296u});
  // At scale 1.5 this covers x 15.375 to 16.125, parts of two pixel columns and the whole of
  // neither.
  l.FillRect({10.25f, 22, 0.5f, 4}, kWhite);
}

void RecordGradientInClip(DisplayList& l) {
  GradientStop stops[] = {{0, Color{0x00000000u}}, {0.5f, Color{0x80D92328u}}, {1, Color{0xFF000000u}}};
  l.PushClipRoundedRect({1, 1, 46, 30}, CornerRadii::All(10));
  l.FillRect({0, 0, 48, 32}, Color{0xFF3060A0u});
  l.FillLinearGradient({0, 0, 48, 32}, {0, 0}, {48, 32}, stops);
  l.PushOpacity(0.5f);
  l.FillRoundedRect({8, 8, 20, 16}, CornerRadii::All(4), kWhite);
  // Overlaps the shape before at x 18-28, y 12-24. Blended once as a group, the overlap is 50 %
  // white like the rest; blended shape by shape it would reach 75 %.
  l.FillRoundedRect({18, 12, 20, 16}, CornerRadii::All(4), kWhite);
  l.PopOpacity();
  l.PopClip();
}

void RecordPictureAndGlyphs(DisplayList& l) {
  auto picture = std::make_shared<PixelBuffer>(16, 8);
  for (int y = 0; y < 8; ++y) {
    // Red grows by column and blue by row, so a shifted, flipped or wrongly cropped picture shows.
    // Alpha is full, so premultiplying changes nothing.
    for (int x = 0; x < 16; ++x) picture->view().At(x, y) = 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 32);
  }
  l.PushClipRoundedRect({2, 2, 24, 20}, CornerRadii::All(6));
  // The picture is 2:1 and the target 1.2:1, so covering it crops the sides and the 0.35 decides
  // how much goes from each.
  l.DrawPicture(picture, {2, 2, 24, 20}, PictureFit::kCover, {0.35f, 0});
  l.PopClip();
  GlyphPlacement run[] = {{1, {30, 14}}, {2, {34, 14}}, {3, {39, 14}}};
  l.DrawGlyphs(std::make_shared<test::BlockGlyphs>(0), 10, kWhite, run);
}

struct Scene {
  const char* file;
  std::function<void(DisplayList&)> record;
  float scale;
};

TEST(Golden, ScenesMatchTheApprovedPictures) {
  const Scene scenes[] = {
      {"shapes-150.png", RecordShapes, 1.5f},
      {"gradient-clip-opacity-125.png", RecordGradientInClip, 1.25f},
      {"picture-glyphs-200.png", RecordPictureAndGlyphs, 2},
  };
  // Only the variable's presence counts: even KV_UPDATE_GOLDEN=0 rewrites the pictures, and
  // nothing is compared in such a run.
  const bool update = std::getenv("KV_UPDATE_GOLDEN") != nullptr;
  for (const Scene& s : scenes) {
    DisplayList list;
    s.record(list);
    auto rendered = RenderToBuffer(list, {48, 32}, s.scale, Color{0xFF111719u});
    ASSERT_TRUE(rendered.ok()) << s.file;
    if (update) {
      ASSERT_TRUE(WritePng(std::as_const(*rendered).view(), GoldenPath(s.file)).ok()) << s.file;
      continue;
    }
    std::vector<uint8_t> png = ReadFile(GoldenPath(s.file));
    ASSERT_FALSE(png.empty()) << "missing " << GoldenPath(s.file).string();
    int w = 0, h = 0, channels = 0;
    // Asking for four channels fixes the layout at four bytes per pixel, whatever the file stores.
    stbi_uc* golden = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &channels, 4);
    ASSERT_NE(golden, nullptr) << s.file;
    // Sizes must agree before the loop, which reads both pictures with the golden one's width and
    // height.
    ASSERT_EQ(w, rendered->width()) << s.file;
    ASSERT_EQ(h, rendered->height()) << s.file;
    int worst = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // PNG stores straight alpha while the buffer is premultiplied, so convert before
        // comparing.
        Color c = Unpremultiply(rendered->view().At(x, y));
        const stbi_uc* g = golden + (size_t(y) * w + x) * 4;
        int d = std::max({std::abs(c.r() - g[0]), std::abs(c.g() - g[1]), std::abs(c.b() - g[2]),
                          std::abs(c.a() - g[3])});
        worst = std::max(worst, d);
      }
    }
    stbi_image_free(golden);
    // The largest difference of any channel counts: one pixel off by 3 fails the scene.
    EXPECT_LE(worst, 2) << s.file << " differs by up to " << worst << " per channel";
  }
}

}  // namespace
}  // namespace kv
