#pragma once
// Pictures read and decoded away from the UI thread, so that a slow or hostile picture
// never freezes the window. Get() answers at once from the cache, with a remembered
// failure, or with "pending" after handing the work to a worker thread; the result comes
// back through `deliver` (the scheduler's Post, which runs it on the UI thread) into the
// cache, and the ready hook asks for a frame. Without `deliver` the work runs inline,
// inside Get() (headless rendering wants every picture in its first frame).
//
// Failures are remembered by key, unlike the cache's misses: the UI asks again every
// frame, and a broken picture must not be read and decoded again each time.
//
// Get() and the hook belong to the UI thread; the worker only reads, decodes and posts.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "portable/core/result.h"
#include "portable/image/image_cache.h"

namespace kv::image {

class PictureLoader {
 public:
  // Reads the picture's bytes; on the worker thread when there is one.
  using ReadBytes = std::function<Result<std::vector<uint8_t>>()>;
  // Runs a task on the UI thread, soon; called from the worker thread.
  using Deliver = std::function<void(std::function<void()>)>;

  // The cache must hold a picture of the largest size the limits allow (image_limits.h),
  // or an arrived picture would be asked for again and again.
  PictureLoader(ImageCache& cache, Deliver deliver);
  // Stops the worker after the picture it is on (results not delivered yet are dropped).
  ~PictureLoader();
  PictureLoader(const PictureLoader&) = delete;
  PictureLoader& operator=(const PictureLoader&) = delete;

  // Runs on the UI thread after a picture (or its failure) has arrived.
  void SetReadyHook(std::function<void()> hook) { ready_ = std::move(hook); }

  struct Lookup {
    Picture picture;                     // when decoded
    std::optional<std::string> failure;  // when it could not be read or decoded
    bool pending() const { return !picture && !failure; }
  };
  Lookup Get(const std::string& key, ReadBytes read);

  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Job {
    std::string key;
    ReadBytes read;
  };
  struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stop = false;
  };
  void Work();
  void Arrived(const std::string& key, Result<Picture> result);

  ImageCache& cache_;
  Deliver deliver_;
  std::function<void()> ready_;
  std::unordered_map<std::string, std::string> failures_;
  std::unordered_set<std::string> pending_;
  // Read by delivered tasks: false once this object is being destroyed.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Queue queue_;
  std::thread worker_;  // started with the first job
};

}  // namespace kv::image
