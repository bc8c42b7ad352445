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
  EXPECT_TRUE(loader.Get("a.png", read).pending());
  EXPECT_TRUE(loader.Get("a.png", read).pending());  // asked again each frame: one read
  EXPECT_EQ(loader.pendingCount(), 1u);
  release.set_value();
  ASSERT_TRUE(deliveries.RunWhenPosted(1));

  EXPECT_EQ(reads, 1);
  EXPECT_FALSE(read_here);
  EXPECT_EQ(ready, 1);
  const PictureLoader::Lookup found = loader.Get("a.png", read);
  ASSERT_NE(found.picture, nullptr);
  EXPECT_EQ(found.picture->width(), 3);
  EXPECT_TRUE(cache.Contains("a.png"));
  EXPECT_EQ(loader.pendingCount(), 0u);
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
  EXPECT_TRUE(loader.Get("bad.png", read).pending());
  ASSERT_TRUE(deliveries.RunWhenPosted(1));
  for (int frame = 0; frame < 3; ++frame) {
    const PictureLoader::Lookup found = loader.Get("bad.png", read);
    ASSERT_TRUE(found.failure.has_value());
    EXPECT_NE(found.failure->find("bad.png: "), std::string::npos) << *found.failure;
  }
  EXPECT_EQ(reads, 1);
}

TEST(PictureLoader, InlineWithoutDeliveryAndQuietAfterDestruction) {
  ImageCache cache(64u << 20);
  {
    PictureLoader inline_loader(cache, nullptr);
    const PictureLoader::Lookup found = inline_loader.Get("a.png", [] { return ReadFixture("colours-3x2.png"); });
    ASSERT_NE(found.picture, nullptr);
    const PictureLoader::Lookup missing =
        inline_loader.Get("gone.png", []() -> Result<std::vector<uint8_t>> { return MakeError("missing"); });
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
    EXPECT_TRUE(loader.Get("b.png", read).pending());
    started.get_future().wait();
  }  // joins the worker, which has posted its result by then
  ASSERT_TRUE(deliveries.RunWhenPosted(1));
  EXPECT_FALSE(other.Contains("b.png"));
}

}  // namespace
}  // namespace kv::image
