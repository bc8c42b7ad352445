// Golden snapshots of what the user sees, at the window's opening size (1050×820) and at its
// minimum size (420×650): each tab, the dialog, a keyboard-focused control on the dark page
// and on the light ticket card, and the Home list scrolled to its end.
//
// Tolerance: a pixel counts as different when one channel is off by more than 2 levels, and
// at most 8 such pixels are allowed in a whole frame. The renderer is deterministic: the
// native build and the Windows build under Wine reproduce every golden exactly, and the slack
// only absorbs last-bit rounding of another compiler or maths library on a few edge pixels. It has to be this tight: the
// smallest real faults change few pixels: a banner corner radius of 4 instead of 12 changes
// 148, and the Home buttons' 10 px gap left out changes 40 at 420×650, where the buttons sit
// below the fold.
//
// On a mismatch the test writes the frame and a picture of the differences (changed pixels in
// magenta over the dimmed golden) to golden-diff/ in its working directory. After an intended
// change, rewrite every golden with
//   cmake --build --preset native --target update-goldens
// and look at them before committing.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "portable/raster/png_file.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

constexpr int kChannelSlack = 2;
constexpr size_t kPixelsAllowed = 8;

struct GoldenCase {
  const char* scene;
  Scene what;
  kv::Size window;
  int atMs = -1;  // a moment in the scene's transitions; none: their end
  bool reducedMotion = false;  // shown the moment it is asked for, compared with the end state
};

std::string NameOf(const GoldenCase& c) {
  return std::string(c.scene) + "-" + std::to_string(int(c.window.width)) + "x" +
         std::to_string(int(c.window.height)) + (c.atMs >= 0 ? "-at" + std::to_string(c.atMs) + "ms" : "");
}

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

// Differing pixels in magenta over the golden at a third of its brightness.
kv::PixelBuffer DiffPicture(const std::vector<uint8_t>& actual, const uint8_t* golden, int width, int height) {
  kv::PixelBuffer out(width, height);
  for (int i = 0; i < width * height; ++i) {
    const uint8_t* a = &actual[size_t(i) * 4];
    const uint8_t* g = &golden[size_t(i) * 4];
    bool differs = false;
    for (int k = 0; k < 4; ++k) differs |= std::abs(int(a[k]) - int(g[k])) > kChannelSlack;
    out.data()[i] = differs ? 0xFFFF00FFu
                            : 0xFF000000u | uint32_t(g[0] / 3) << 16 | uint32_t(g[1] / 3) << 8 | uint32_t(g[2] / 3);
  }
  return out;
}

TEST_P(Golden, MatchesItsSnapshot) {
  const GoldenCase& c = GetParam();
  StartProgram(c.window);
  runtime().SetReducedMotion(c.reducedMotion);
  if (c.reducedMotion) Show(c.what, kv::Milliseconds(0));
  else if (c.atMs >= 0) Show(c.what, kv::Milliseconds(c.atMs));
  else Show(c.what);
  const kv::PixelBuffer frame = host().Render();
  const std::string name = NameOf(c);
  const std::string path = std::string(KV_GOLDEN_DIR) + "/" + name + ".png";

  if (std::getenv("KV_UPDATE_GOLDEN")) {
    // These compare against the end states; they never write them.
    if (c.reducedMotion) GTEST_SKIP() << "compared with " << path;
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
  int largest = 0;
  for (size_t i = 0; i < actual.size(); i += 4) {
    int off = 0;
    for (int k = 0; k < 4; ++k) off = std::max(off, std::abs(int(actual[i + k]) - int(golden[i + k])));
    largest = std::max(largest, off);
    if (off > kChannelSlack) ++differing;
  }
  if (differing > kPixelsAllowed) {
    const std::filesystem::path out = std::filesystem::current_path() / "golden-diff";
    std::filesystem::create_directories(out);
    (void)kv::WritePng(frame.view(), out / (name + ".png"));
    (void)kv::WritePng(DiffPicture(actual, golden, w, h).view(), out / (name + ".diff.png"));
  }
  stbi_image_free(golden);
  EXPECT_LE(differing, kPixelsAllowed) << differing << " pixels differ by more than " << kChannelSlack
                                       << " (largest difference " << largest << ") from " << path
                                       << "; the frame and its differences are in golden-diff/";
}

constexpr kv::Size kOpening{1050, 820};
constexpr kv::Size kMinimum{420, 650};

INSTANTIATE_TEST_SUITE_P(Page, Golden,
                         ::testing::Values(GoldenCase{"home", Scene::Home, kOpening},
                                           GoldenCase{"home", Scene::Home, kMinimum},
                                           GoldenCase{"locations", Scene::Locations, kOpening},
                                           GoldenCase{"locations", Scene::Locations, kMinimum},
                                           GoldenCase{"ticket", Scene::Ticket, kOpening},
                                           GoldenCase{"ticket", Scene::Ticket, kMinimum},
                                           GoldenCase{"dialog", Scene::Dialog, kOpening},
                                           GoldenCase{"dialog", Scene::Dialog, kMinimum},
                                           GoldenCase{"focus-page", Scene::FocusOnPage, kOpening},
                                           GoldenCase{"focus-page", Scene::FocusOnPage, kMinimum},
                                           GoldenCase{"focus-card", Scene::FocusOnCard, kOpening},
                                           GoldenCase{"focus-card", Scene::FocusOnCard, kMinimum},
                                           // Every tab fits the opening size: only the minimum scrolls.
                                           GoldenCase{"list-end", Scene::ListEnd, kMinimum}),
                         [](const auto& info) {
                           std::string name = NameOf(info.param);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Moments inside transitions: the navigation indicator half grown with the press's ripple
// in it, the new tab's content fading and growing in, the dialog half entered (scrim, fade
// and rise), and half gone after Escape.
INSTANTIATE_TEST_SUITE_P(Motion, Golden,
                         ::testing::Values(GoldenCase{"locations", Scene::Locations, kOpening, 0},
                                           GoldenCase{"locations", Scene::Locations, kOpening, 60},
                                           GoldenCase{"locations", Scene::Locations, kOpening, 150},
                                           GoldenCase{"dialog", Scene::Dialog, kOpening, 120},
                                           GoldenCase{"dialog-leaving", Scene::DialogLeaving, kOpening, 100}),
                         [](const auto& info) {
                           std::string name = NameOf(info.param);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// With the system's animations off, every scene is at its end state the moment it is shown.
INSTANTIATE_TEST_SUITE_P(ReducedMotion, Golden,
                         ::testing::Values(GoldenCase{"locations", Scene::Locations, kOpening, -1, true},
                                           GoldenCase{"dialog", Scene::Dialog, kOpening, -1, true},
                                           GoldenCase{"list-end", Scene::ListEnd, kMinimum, -1, true},
                                           GoldenCase{"focus-page", Scene::FocusOnPage, kOpening, -1, true}),
                         [](const auto& info) {
                           std::string name = NameOf(info.param);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace kestrov::testing
