/*
 * Moves reading and decoding onto one worker thread, while the cache, failure and pending records
 * stay with the calling thread. Get records the request, answers from what is known and queues a
 * job if one is needed; Work decodes it and adds the result to the done list; a delivered task, or
 * AwaitPending, then passes that list through Arrived, which updates the records. The two threads
 * meet in the queue, guarded by its mutex. Without a deliver function the decode runs inline and
 * no thread starts.
 */
#include "portable/image/picture_loader.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "portable/image/image_decoder.h"

namespace kv::image {
namespace {

// An exception leaving the worker's thread function would end the process, so one thrown while
// reading or decoding becomes an error value here.
Result<DecodedPicture> ReadAndDecode(const PictureLoader::ReadBytes& read, DecodeBound bound) {
  try {
    auto bytes = read();
    if (!bytes) return bytes.error();
    return Decode(*bytes, bound);
  } catch (const std::exception& error) {
    return MakeError(std::string("the picture could not be decoded: ") + error.what());
  }
}

// Whether `kept` is smaller than what `bound` asks of a picture of `native` size (unknown
// when empty: then nothing larger is asked for).
bool NeedsLarger(PictureSize native, const PixelBuffer& kept, DecodeBound bound) {
  if (native.Empty()) return false;
  const PictureSize wanted = DecodedSize(native, bound);
  return wanted.width > kept.width() || wanted.height > kept.height();
}

}  // namespace

PictureLoader::PictureLoader(ImageCache& cache, Deliver deliver) : cache_(cache), deliver_(std::move(deliver)) {}

PictureLoader::~PictureLoader() {
  *alive_ = false;
  {
    // Setting stop under the mutex keeps the worker from missing it between testing its wait
    // condition and going to sleep.
    const std::lock_guard lock(queue_.mutex);
    queue_.stop = true;
    queue_.jobs.clear();
  }
  queue_.wake.notify_all();
  if (worker_.joinable()) worker_.join();
}

PictureLoader::Lookup PictureLoader::Get(const std::string& key, DecodeBound bound, ReadBytes read) {
  Asked& use = asked_[key];
  if (!use.read) use.read = read;
  // The first use in a frame replaces the last frame's bound; later ones widen it per axis, so 300
  // x 100 and 200 x 150 give 300 x 150.
  if (!use.thisFrame) {
    use.bound = bound;
    use.thisFrame = true;
  } else {
    use.bound.width = std::max(use.bound.width, bound.width);
    use.bound.height = std::max(use.bound.height, bound.height);
  }
  const Picture kept = cache_.Find(key);
  const auto native = natives_.find(key);
  const PictureSize native_size = native != natives_.end() ? native->second : PictureSize{};
  if (const auto failed = failures_.find(key); failed != failures_.end()) {
    // A larger decode that failed leaves the kept picture in use; it is not tried again.
    if (kept) return {kept, std::nullopt, native_size};
    return {nullptr, failed->second, native_size};
  }
  if (kept && (pending_.count(key) != 0 || !NeedsLarger(native_size, *kept, bound))) return {kept, std::nullopt, native_size};
  // The first decode fits the bound exactly (drawn without resampling again); a picture
  // that has to grow grows in coarse steps, so widening a window decodes rarely.
  if (kept) bound = Coarsen(bound);
  if (!deliver_) {
    Result<DecodedPicture> result = ReadAndDecode(read, bound);
    const Picture picture = result ? result->picture : kept;
    Arrived(key, std::move(result), false);
    if (picture) return {picture, std::nullopt, natives_[key]};
    return {nullptr, failures_[key], {}};
  }
  Start(Job{key, bound, std::move(read)});
  return {kept, std::nullopt, native_size};
}

void PictureLoader::EndFrame(bool new_scale) {
  for (auto& [key, use] : asked_) {
    // The flag is cleared for every entry, even when the scale is unchanged, so that the next
    // frame starts its bounds afresh.
    if (!std::exchange(use.thisFrame, false) || !new_scale) continue;
    const Picture kept = cache_.Find(key);
    const auto native = natives_.find(key);
    if (!kept || native == natives_.end() || pending_.count(key) != 0) continue;
    const PictureSize wanted = DecodedSize(native->second, use.bound);
    if (wanted.width >= kept->width() && wanted.height >= kept->height()) continue;
    Start(Job{key, use.bound, use.read, true});
  }
}

void PictureLoader::Start(Job job) {
  // The insertion doubles as the duplicate check; the key stays pending until Arrived erases it.
  if (!pending_.insert(job.key).second) return;
  if (!deliver_) {
    Result<DecodedPicture> result = ReadAndDecode(job.read, job.bound);
    Arrived(job.key, std::move(result), job.shrinks);
    return;
  }
  {
    const std::lock_guard lock(queue_.mutex);
    queue_.jobs.push_back(std::move(job));
  }
  queue_.wake.notify_one();
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
}

void PictureLoader::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(queue_.mutex);
      queue_.wake.wait(lock, [&] { return queue_.stop || !queue_.jobs.empty(); });
      if (queue_.stop) return;
      job = std::move(queue_.jobs.front());
      queue_.jobs.pop_front();
      // Set under the same lock as the pop, so AwaitPending cannot see an empty queue while a job
      // is still in hand.
      queue_.working = true;
    }
    Result<DecodedPicture> result = ReadAndDecode(job.read, job.bound);
    {
      const std::lock_guard lock(queue_.mutex);
      queue_.done.push_back(Done{std::move(job.key), std::move(result), job.shrinks});
      queue_.working = false;
    }
    queue_.finished.notify_all();
    // The task holds its own share of the flag, so one that runs after the loader is gone reads
    // false and leaves `this` alone.
    deliver_([this, alive = alive_] {
      if (*alive) TakeDone();
    });
  }
}

void PictureLoader::TakeDone() {
  std::vector<Done> done;
  {
    const std::lock_guard lock(queue_.mutex);
    // Swapping the list out lets Arrived run unlocked; its ready hook may call Get, which can lock
    // the queue again.
    done.swap(queue_.done);
  }
  for (Done& d : done) Arrived(d.key, std::move(d.result), d.shrinks);
}

bool PictureLoader::AwaitPending(std::chrono::milliseconds limit) {
  if (pending_.empty()) return true;
  if (deliver_) {
    std::unique_lock lock(queue_.mutex);
    queue_.finished.wait_for(lock, limit, [&] { return queue_.jobs.empty() && !queue_.working; });
  }
  // Takes finished results directly instead of waiting for their delivered tasks, which later find
  // the list empty.
  TakeDone();
  return pending_.empty();
}

void PictureLoader::Arrived(const std::string& key, Result<DecodedPicture> result, bool shrinks) {
  pending_.erase(key);
  if (result) {
    natives_[key] = result->native;
    const Picture kept = cache_.Find(key);
    // Unless the job was meant to shrink, a result no larger than the kept picture is dropped.
    if (!kept || shrinks || result->picture->ByteSize() > kept->ByteSize()) cache_.Put(key, result->picture);
  } else if (shrinks) {
    return;  // the larger picture kept still serves
  } else {
    failures_[key] = key + ": " + result.error().message;
  }
  if (ready_) ready_();
}

}  // namespace kv::image
