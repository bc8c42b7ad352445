/*
 * Drives ImageCache with loaders that serve fixture bytes from memory and count their calls, so a
 * test can tell a cached picture from a fresh load. The bundle is filled anew before each test,
 * and each test makes its own cache with a budget chosen for the case. Budgets count decoded
 * pixels at four bytes each, not file sizes: 3 x 2 x 4 = 24 and 8 x 8 x 4 = 256.
 */
#include "portable/image/image_cache.h"

#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixture_files.h"

namespace kv::image {
namespace {

using ::testing::HasSubstr;
using testing::ReadFixture;

// A stand-in for the asset bundle that counts its reads.
struct FakeBundle {
  std::map<std::string, std::vector<uint8_t>> files;
  std::map<std::string, int> reads;

  // The loader keeps a pointer to this bundle, which must outlive it; the path is copied.
  ImageCache::Loader LoaderFor(const std::string& path) {
    return [this, path]() -> Result<std::vector<uint8_t>> {
      // Counted before the lookup, so a failed load of a missing path is a read too.
      ++reads[path];
      auto it = files.find(path);
      if (it == files.end()) return MakeError("no such asset");
      return it->second;
    };
  }
};

class ImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bundle.files["a.png"] = ReadFixture("colours-3x2.png");             // 24 bytes of pixels
    bundle.files["b.webp"] = ReadFixture("colours-3x2-lossless.webp");  // 24
    bundle.files["c.webp"] = ReadFixture("orange-8x8-lossy.webp");      // 256
    // Without its last byte the PNG's closing chunk is cut short: loading succeeds and decoding
    // fails.
    bundle.files["broken.png"] = std::vector<uint8_t>(bundle.files["a.png"].begin(),
                                                      bundle.files["a.png"].end() - 1);
  }
  // A failure is recorded without ending the test, and gives null.
  Picture Get(ImageCache& cache, const std::string& path) {
    auto picture = cache.Get(path, bundle.LoaderFor(path));
    EXPECT_TRUE(picture.ok()) << path;
    return picture ? *picture : nullptr;
  }
  FakeBundle bundle;
};

TEST_F(ImageCacheTest, RepeatedLoadsShareOnePictureAndReadOnce) {
  ImageCache cache(1 << 20);
  Picture first = Get(cache, "a.png");
  Picture second = Get(cache, "a.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(bundle.reads["a.png"], 1);
  EXPECT_EQ(cache.bytes(), 24u);
}

TEST_F(ImageCacheTest, EvictsTheLeastRecentlyUsedWhenOverBudget) {
  ImageCache cache(24 + 24 + 256);
  Picture a = Get(cache, "a.png");
  Get(cache, "b.webp");
  Get(cache, "c.webp");
  EXPECT_EQ(cache.bytes(), 304u);
  Get(cache, "a.png");  // a is now the most recent; b the least

  bundle.files["d.png"] = bundle.files["a.png"];
  // 304 + 24 = 328 is over the budget of 304; dropping b's 24 bytes fits exactly, so a and c can
  // stay.
  Get(cache, "d.png");
  EXPECT_FALSE(cache.Contains("b.webp"));
  EXPECT_TRUE(cache.Contains("a.png"));
  EXPECT_TRUE(cache.Contains("c.webp"));
  EXPECT_LE(cache.bytes(), cache.capacity_bytes());

  // An evicted picture still held by a caller stays intact; a new Get decodes afresh.
  Get(cache, "b.webp");
  EXPECT_EQ(bundle.reads["b.webp"], 2);
  EXPECT_EQ(a->view().At(0, 0), 0xFFFF0000u);
}

TEST_F(ImageCacheTest, APictureLargerThanTheBudgetIsReturnedButNotKept) {
  ImageCache cache(100);
  Get(cache, "a.png");
  Picture big = Get(cache, "c.webp");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->width(), 8);
  EXPECT_FALSE(cache.Contains("c.webp"));
  EXPECT_TRUE(cache.Contains("a.png"));  // nothing was evicted for it
}

TEST_F(ImageCacheTest, FailuresCarryThePathAndAreRetried) {
  ImageCache cache(1 << 20);
  for (const char* path : {"missing.png", "broken.png"}) {
    auto first = cache.Get(path, bundle.LoaderFor(path));
    ASSERT_FALSE(first.ok());
    EXPECT_THAT(first.error().message, HasSubstr(path));
    EXPECT_FALSE(cache.Get(path, bundle.LoaderFor(path)).ok());
    // Two reads for two calls: the first failure was not remembered.
    EXPECT_EQ(bundle.reads[path], 2) << path;
  }
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace kv::image
