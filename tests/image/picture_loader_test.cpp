// Loading pictures away from the UI thread: Get() never waits for a read or a decode,
// each picture is read once, and what arrives comes back only through the delivery.
#include "portable/image/picture_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "fixture_files.h"

namespace kv::image {
namespace {

using testing::ReadFixture;

constexpr DecodeBound kAny{};  // native size

// Stands in for the scheduler: tasks posted from the worker, run when the test says.
class Deliveries {
 public:
  PictureLoader::Deliver Poster() {
    return [this](std::function<void()> task) {
      const std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    };
  }
  // Waits (up to 10 s) for `count` deliveries, then runs them on this thread.
  bool RunWhenPosted(size_t count) {
    for (int i = 0; i < 10000; ++i) {
      std::vector<std::function<void()>> ready;
      {
        const std::lock_guard lock(mutex_);
        if (tasks_.size() >= count) ready.swap(tasks_);
      }
      if (!ready.empty()) {
        for (auto& task : ready) task();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

TEST(PictureLoader, ReadsAndDecodesOffTheCallingThreadOnceAndDeliversBack) {
  ImageCache cache(64u << 20);
  Deliveries deliveries;
  PictureLoader loader(cache, deliveries.Poster());
  int ready = 0;
  loader.SetReadyHook([&] { ++ready; });

  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> reads{0};
  std::atomic<bool> read_here{false};
  const std::thread::id caller = std::this_thread::get_id();
  auto read = [&]() -> Result<std::vector<uint8_t>> {
    ++reads;
    read_here = std::this_thread::get_id() == caller;
    released.wait();  // a slow picture: the caller must not wait for it
    return ReadFixture("colours-3x2.png");
  };
  EXPECT_TRUE(loader.Get("a.png", kAny, read).pending());
  EXPECT_TRUE(loader.Get("a.png", kAny, read).pending());  // asked again each frame: one read
  EXPECT_EQ(loader.pendingCount(), 1u);
  release.set_value();
  ASSERT_TRUE(deliveries.RunWhenPosted(1));

  EXPECT_EQ(reads, 1);
  EXPECT_FALSE(read_here);
  EXPECT_EQ(ready, 1);
  const PictureLoader::Lookup found = loader.Get("a.png", kAny, read);
  ASSERT_NE(found.picture, nullptr);
  EXPECT_EQ(found.picture->width(), 3);
  EXPECT_TRUE(cache.Contains("a.png"));
  EXPECT_EQ(loader.pendingCount(), 0u);
}

// A window's first frame waits a bounded time for its pictures: what arrives meanwhile is
// taken at once (the delivery posted for it later finds nothing left to do), what is later
// stays pending.
TEST(PictureLoader, AwaitingPendingPicturesTakesWhatArrivesInTime) {
  ImageCache cache(64u << 20);
  Deliveries deliveries;
  PictureLoader loader(cache, deliveries.Poster());
  int ready = 0;
  loader.SetReadyHook([&] { ++ready; });
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto slow = [&]() -> Result<std::vector<uint8_t>> {
    released.wait();
    return ReadFixture("colours-3x2.png");
  };
  EXPECT_TRUE(loader.Get("a.png", kAny, slow).pending());
  EXPECT_FALSE(loader.AwaitPending(std::chrono::milliseconds(20)));
  EXPECT_EQ(loader.pendingCount(), 1u);
  EXPECT_EQ(ready, 0);

  release.set_value();
  EXPECT_TRUE(loader.AwaitPending(std::chrono::seconds(10)));
  EXPECT_EQ(ready, 1);
  EXPECT_NE(loader.Get("a.png", kAny, slow).picture, nullptr);
  ASSERT_TRUE(deliveries.RunWhenPosted(1));
  EXPECT_EQ(ready, 1);
}

TEST(PictureLoader, AFailureIsRememberedWithItsReason) {
  ImageCache cache(64u << 20);
  Deliveries deliveries;
  PictureLoader loader(cache, deliveries.Poster());
  std::atomic<int> reads{0};
  auto read = [&]() -> Result<std::vector<uint8_t>> {
    ++reads;
    return std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
  };
  EXPECT_TRUE(loader.Get("bad.png", kAny, read).pending());
  ASSERT_TRUE(deliveries.RunWhenPosted(1));
  for (int frame = 0; frame < 3; ++frame) {
    const PictureLoader::Lookup found = loader.Get("bad.png", kAny, read);
    ASSERT_TRUE(found.failure.has_value());
    EXPECT_NE(found.failure->find("bad.png: "), std::string::npos) << *found.failure;
  }
  EXPECT_EQ(reads, 1);
}

TEST(PictureLoader, InlineWithoutDeliveryAndQuietAfterDestruction) {
  ImageCache cache(64u << 20);
  {
    PictureLoader inline_loader(cache, nullptr);
    const PictureLoader::Lookup found = inline_loader.Get("a.png", kAny, [] { return ReadFixture("colours-3x2.png"); });
    ASSERT_NE(found.picture, nullptr);
    const PictureLoader::Lookup missing =
        inline_loader.Get("gone.png", kAny, []() -> Result<std::vector<uint8_t>> { return MakeError("missing"); });
    EXPECT_EQ(missing.failure, "gone.png: missing");
  }

  // A result that arrives after the loader is gone is dropped, not delivered into it.
  Deliveries deliveries;
  ImageCache other(64u << 20);
  {
    PictureLoader loader(other, deliveries.Poster());
    std::promise<void> started;
    auto read = [&]() -> Result<std::vector<uint8_t>> {
      started.set_value();
      return ReadFixture("colours-3x2.png");
    };
    EXPECT_TRUE(loader.Get("b.png", kAny, read).pending());
    started.get_future().wait();
  }  // joins the worker, which has posted its result by then
  ASSERT_TRUE(deliveries.RunWhenPosted(1));
  EXPECT_FALSE(other.Contains("b.png"));
}

// Decoded for the bound asked; a larger need decodes again while the smaller is shown, and a
// smaller need after that neither reads nor replaces anything (a picture drawn at two sizes
// would otherwise be decoded again and again).
TEST(PictureLoader, ALargerNeedDecodesAgainWhileTheSmallerIsShown) {
  ImageCache cache(64u << 20);
  Deliveries deliveries;
  PictureLoader loader(cache, deliveries.Poster());
  std::atomic<int> reads{0};
  auto read = [&]() -> Result<std::vector<uint8_t>> {
    ++reads;
    return ReadFixture("edge-8x4.png");
  };
  const DecodeBound half{4, 2}, whole{8, 4};
  EXPECT_TRUE(loader.Get("e.png", half, read).pending());
  ASSERT_TRUE(deliveries.RunWhenPosted(1));
  PictureLoader::Lookup found = loader.Get("e.png", half, read);
  ASSERT_NE(found.picture, nullptr);
  EXPECT_EQ(found.picture->width(), 4);
  EXPECT_EQ(found.native, (PictureSize{8, 4}));
  const Picture small = found.picture;

  for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(loader.Get("e.png", whole, read).picture, small);
  EXPECT_EQ(loader.pendingCount(), 1u);
  ASSERT_TRUE(deliveries.RunWhenPosted(1));
  found = loader.Get("e.png", whole, read);
  ASSERT_NE(found.picture, nullptr);
  EXPECT_EQ(found.picture->width(), 8);
  EXPECT_EQ(reads, 2);

  EXPECT_EQ(loader.Get("e.png", half, read).picture, found.picture);
  EXPECT_EQ(loader.pendingCount(), 0u);
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(cache.bytes(), 8u * 4 * 4);  // the smaller one is no longer kept
}

// Back at the scale it started at (a window moved back to its first monitor), the first
// frame there decodes the grown picture again at the largest size that frame drew it, and
// that replaces it; frames at an unchanged scale, or that still draw it large somewhere,
// keep it.
TEST(PictureLoader, TheFirstFrameAtANewScaleLetsAPictureShrinkToItsLargestUse) {
  ImageCache cache(64u << 20);
  Deliveries deliveries;
  PictureLoader loader(cache, deliveries.Poster());
  int reads = 0;
  auto read = [&]() -> Result<std::vector<uint8_t>> {
    ++reads;
    return ReadFixture("edge-8x4.png");
  };
  const DecodeBound half{4, 2}, whole{8, 4};
  (void)loader.Get("e.png", whole, read);
  ASSERT_TRUE(deliveries.RunWhenPosted(1));
  const Picture large = loader.Get("e.png", whole, read).picture;
  ASSERT_NE(large, nullptr);
  loader.EndFrame(true);

  struct Frame {
    const char* what;
    std::vector<DecodeBound> uses;
    bool new_scale;
  };
  for (const Frame& frame : {Frame{"same scale", {half}, false}, Frame{"also drawn whole", {half, whole}, true}}) {
    for (const DecodeBound& use : frame.uses) EXPECT_EQ(loader.Get("e.png", use, read).picture, large) << frame.what;
    loader.EndFrame(frame.new_scale);
    EXPECT_EQ(loader.pendingCount(), 0u) << frame.what;
  }
  EXPECT_EQ(reads, 1);

  EXPECT_EQ(loader.Get("e.png", half, read).picture, large);  // drawn from the large one meanwhile
  loader.EndFrame(true);
  ASSERT_TRUE(deliveries.RunWhenPosted(1));
  const Picture shrunk = loader.Get("e.png", half, read).picture;
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(shrunk->width(), 4);
  EXPECT_EQ(cache.bytes(), 4u * 2 * 4);
  EXPECT_EQ(reads, 2);
}

TEST(PictureLoader, AFailedLargerDecodeKeepsTheSmallerAndIsNotTriedAgain) {
  ImageCache cache(64u << 20);
  PictureLoader loader(cache, nullptr);
  int reads = 0;
  auto read = [&]() -> Result<std::vector<uint8_t>> {
    if (++reads == 1) return ReadFixture("edge-8x4.png");
    return MakeError("the bundle went away");
  };
  const Picture small = loader.Get("e.png", DecodeBound{4, 2}, read).picture;
  ASSERT_NE(small, nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    const PictureLoader::Lookup found = loader.Get("e.png", DecodeBound{8, 4}, read);
    EXPECT_EQ(found.picture, small);
    EXPECT_FALSE(found.failure.has_value());
  }
  EXPECT_EQ(reads, 2);
}

}  // namespace
}  // namespace kv::image
