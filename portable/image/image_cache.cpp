#include "portable/image/image_cache.h"

#include <utility>

namespace kv::image {

Result<Picture> ImageCache::Get(const std::string& key, const Loader& loader) {
  if (auto it = index_.find(key); it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->picture;
  }
  auto bytes = loader();
  if (!bytes) return Error{key + ": " + bytes.error().message, bytes.error().code};
  auto picture = Decode(*bytes);
  if (!picture) return Error{key + ": " + picture.error().message, picture.error().code};

  const size_t size = (*picture)->ByteSize();
  if (size > capacity_bytes_) return picture;
  EvictToFit(size);
  entries_.push_front(Entry{key, *picture});
  index_.emplace(key, entries_.begin());
  bytes_ += size;
  return picture;
}

void ImageCache::EvictToFit(size_t incoming_bytes) {
  while (!entries_.empty() && bytes_ + incoming_bytes > capacity_bytes_) {
    const Entry& last = entries_.back();
    bytes_ -= last.picture->ByteSize();
    index_.erase(last.key);
    entries_.pop_back();
  }
}

void ImageCache::Clear() {
  index_.clear();
  entries_.clear();
  bytes_ = 0;
}

}  // namespace kv::image
