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
// Each Get carries the bound the picture is drawn at (decode_size.h), and a picture is
// decoded no larger than that. When a later Get needs more than the kept picture has (the
// window widened, the scale rose), the picture is decoded again at the larger bound,
// coarsened, while Get keeps answering with the kept one until the larger arrives. A smaller
// need replaces a larger picture only at the end of the first frame at a new scale
// (EndFrame): a picture grown for a denser monitor is decoded again at what the frame on
// the new one asked of it, the largest of its uses, so one picture drawn at two sizes is
// not decoded again and again, and a window moved back and forth keeps one size, not the
// largest it was ever shown at.
//
// A window's first frame may wait a bounded time for the pictures it shows (AwaitPending),
// so that they are in it rather than popping in a moment later.
//
// Get() and the hook belong to the UI thread; the worker only reads, decodes and posts.
#include <chrono>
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
#include "portable/image/decode_size.h"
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
    Picture picture;                     // when decoded (perhaps smaller than asked, a larger on its way)
    std::optional<std::string> failure;  // when it could not be read or decoded
    PictureSize native;                  // the file's own size once known; empty before
    bool pending() const { return !picture && !failure; }
  };
  Lookup Get(const std::string& key, DecodeBound bound, ReadBytes read);

  // After a frame: when it was the first at a new scale, each picture it asked for that is
  // kept larger than the frame's largest use needs is decoded again at that size, and
  // replaces the kept one when it arrives (the kept one is drawn meanwhile).
  void EndFrame(bool new_scale);

  size_t pendingCount() const { return pending_.size(); }

  // UI thread: waits up to `limit` for the pictures being read and decoded, and takes
  // those that arrived into the cache (the ready hook runs for each). True when none is
  // pending any more.
  bool AwaitPending(std::chrono::milliseconds limit);

 private:
  struct Job {
    std::string key;
    DecodeBound bound;
    ReadBytes read;
    bool shrinks = false;  // replaces a larger kept picture
  };
  struct Done {
    std::string key;
    Result<DecodedPicture> result;
    bool shrinks = false;
  };
  // What the frame being drawn asked of a picture: its largest bound, and how to read it
  // again. Kept per picture across frames, so that a frame allocates nothing here.
  struct Asked {
    DecodeBound bound;
    ReadBytes read;
    bool thisFrame = false;
  };
  struct Queue {
    std::mutex mutex;
    std::condition_variable wake;      // a job, or stop
    std::condition_variable finished;  // a job done
    std::deque<Job> jobs;
    bool working = false;  // the worker holds a job
    std::vector<Done> done;  // decoded, not taken by the UI thread yet
    bool stop = false;
  };
  // Decodes on the worker (inline without one) unless a decode of `job.key` is pending.
  void Start(Job job);
  void Work();
  // UI thread: what the worker finished, into the cache.
  void TakeDone();
  void Arrived(const std::string& key, Result<DecodedPicture> result, bool shrinks);

  ImageCache& cache_;
  Deliver deliver_;
  std::function<void()> ready_;
  std::unordered_map<std::string, std::string> failures_;
  // Native sizes of the pictures decoded so far; kept after the cache lets a picture go.
  std::unordered_map<std::string, PictureSize> natives_;
  std::unordered_set<std::string> pending_;
  std::unordered_map<std::string, Asked> asked_;
  // Read by delivered tasks: false once this object is being destroyed.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Queue queue_;
  std::thread worker_;  // started with the first job
};

}  // namespace kv::image
