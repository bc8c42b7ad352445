/*
 * Keeps a recency list and a hash index of iterators into it in step: a lookup moves its entry to
 * the front, an insertion evicts from the back until the new picture fits, and the byte total
 * follows each change.
 */
#include "portable/image/image_cache.h"

#include <utility>

namespace kv::image {

Result<Picture> ImageCache::Get(const std::string& key, const Loader& loader) {
  if (Picture cached = Find(key)) return cached;
  auto bytes = loader();
  if (!bytes) return Error{key + ": " + bytes.error().message, bytes.error().code};
  auto picture = Decode(*bytes);
  if (!picture) return Error{key + ": " + picture.error().message, picture.error().code};
  Put(key, *picture);
  return picture;
}

Picture ImageCache::Find(const std::string& key) {
  const auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Splicing relinks the node without copying it, so the iterator held in the index stays valid.
  entries_.splice(entries_.begin(), entries_, it->second);
  return it->second->picture;
}

void ImageCache::Put(const std::string& key, Picture picture) {
  if (!picture) return;
  const size_t size = picture->ByteSize();
  if (size > capacity_bytes_) return;
  if (const auto it = index_.find(key); it != index_.end()) {
    bytes_ -= it->second->picture->ByteSize();
    entries_.erase(it->second);
    index_.erase(it);
  }
  EvictToFit(size);
  entries_.push_front(Entry{key, std::move(picture)});
  index_.emplace(key, entries_.begin());
  bytes_ += size;
}

void ImageCache::EvictToFit(size_t incoming_bytes) {
  while (!entries_.empty() && bytes_ + incoming_bytes > capacity_bytes_) {
    const Entry& last = entries_.back();
    bytes_ -= last.picture->ByteSize();
    // `last` refers into the list node, so its key must be used before pop_back destroys it.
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
