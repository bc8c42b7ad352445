// Golden snapshots of the page, compared with a tolerance: small differences in
// anti-aliasing are fine, a moved or missing element is not. Set KV_UPDATE_GOLDEN=1 to
// rewrite them after an intended change (and look at them before committing).
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "portable/raster/png_file.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

struct GoldenCase {
  const char* name;
  const char* tab;  // the destination to select, or null for Home
  bool dialog;
};

class Golden : public UiFixture, public ::testing::WithParamInterface<GoldenCase> {};

// Straight-alpha RGBA of a premultiplied buffer, as the PNG holds it.
std::vector<uint8_t> ToRgba(const kv::PixelBuffer& pixels) {
  auto png = kv::EncodePng(pixels.view());
  EXPECT_TRUE(png.ok());
  int w = 0, h = 0, n = 0;
  uint8_t* rgba = stbi_load_from_memory(png->data(), int(png->size()), &w, &h, &n, 4);
  std::vector<uint8_t> out(rgba, rgba + size_t(w) * h * 4);
  stbi_image_free(rgba);
  return out;
}

TEST_P(Golden, MatchesItsSnapshot) {
  const GoldenCase& c = GetParam();
  StartProgram({420, 650});
  if (c.tab) ClickText(c.tab);
  if (c.dialog) {
    // The top bar's information button: the first control in keyboard order.
    runtime().KeyDown(kv::ui::Key::Tab);
    runtime().KeyDown(kv::ui::Key::Enter);
    host().Settle();
    ASSERT_EQ(runtime().dialogCount(), 1u);
  }
  runtime().PointerLeave();
  const kv::PixelBuffer frame = host().Render();
  const std::string path = std::string(KV_GOLDEN_DIR) + "/" + c.name + ".png";

  if (std::getenv("KV_UPDATE_GOLDEN")) {
    ASSERT_TRUE(kv::WritePng(frame.view(), path).ok());
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "missing golden " << path;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  uint8_t* golden = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
  ASSERT_NE(golden, nullptr);
  ASSERT_EQ(w, frame.width());
  ASSERT_EQ(h, frame.height());
  const std::vector<uint8_t> actual = ToRgba(frame);
  size_t differing = 0;
  for (size_t i = 0; i < actual.size(); i += 4) {
    for (int k = 0; k < 4; ++k) {
      if (std::abs(int(actual[i + k]) - int(golden[i + k])) > 8) {
        ++differing;
        break;
      }
    }
  }
  stbi_image_free(golden);
  const size_t pixels = actual.size() / 4;
  EXPECT_LE(differing, pixels / 200) << differing << " of " << pixels << " pixels differ from " << path;
}

INSTANTIATE_TEST_SUITE_P(Page, Golden,
                         ::testing::Values(GoldenCase{"home", nullptr, false}, GoldenCase{"locations", "Локации", false},
                                           GoldenCase{"ticket", "Мой билет", false},
                                           GoldenCase{"dialog", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrov::testing
