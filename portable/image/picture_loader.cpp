#include "portable/image/picture_loader.h"

#include <exception>
#include <utility>

#include "portable/image/image_decoder.h"

namespace kv::image {
namespace {

Result<Picture> ReadAndDecode(const PictureLoader::ReadBytes& read) {
  try {
    auto bytes = read();
    if (!bytes) return bytes.error();
    return Decode(*bytes);
  } catch (const std::exception& error) {
    return MakeError(std::string("the picture could not be decoded: ") + error.what());
  }
}

}  // namespace

PictureLoader::PictureLoader(ImageCache& cache, Deliver deliver) : cache_(cache), deliver_(std::move(deliver)) {}

PictureLoader::~PictureLoader() {
  *alive_ = false;
  {
    const std::lock_guard lock(queue_.mutex);
    queue_.stop = true;
    queue_.jobs.clear();
  }
  queue_.wake.notify_all();
  if (worker_.joinable()) worker_.join();
}

PictureLoader::Lookup PictureLoader::Get(const std::string& key, ReadBytes read) {
  if (Picture cached = cache_.Find(key)) return {cached, std::nullopt};
  if (const auto failed = failures_.find(key); failed != failures_.end()) return {nullptr, failed->second};
  if (!deliver_) {
    const Result<Picture> result = ReadAndDecode(read);
    Arrived(key, result);
    if (result) return {*result, std::nullopt};
    return {nullptr, failures_[key]};
  }
  if (pending_.insert(key).second) {
    {
      const std::lock_guard lock(queue_.mutex);
      queue_.jobs.push_back(Job{key, std::move(read)});
    }
    queue_.wake.notify_one();
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  return {};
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
    }
    auto result = std::make_shared<Result<Picture>>(ReadAndDecode(job.read));
    deliver_([this, alive = alive_, key = std::move(job.key), result] {
      if (*alive) Arrived(key, std::move(*result));
    });
  }
}

void PictureLoader::Arrived(const std::string& key, Result<Picture> result) {
  pending_.erase(key);
  if (result) {
    cache_.Put(key, *result);
  } else {
    failures_[key] = key + ": " + result.error().message;
  }
  if (ready_) ready_();
}

}  // namespace kv::image
