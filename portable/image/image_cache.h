#pragma once
// Decoded pictures by bundle path, so a picture shown in many places is decoded once and
// shared. Bounded by the pixel bytes it keeps; the least recently used pictures go first.
// A picture handed out stays valid after eviction (it is shared), it just stops being
// counted here. Failed loads and decodes are not remembered: the next Get tries again.
//
// Not thread-safe: it belongs to the UI thread, like everything that paints.
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "portable/core/result.h"
#include "portable/image/image_decoder.h"

namespace kv::image {

class ImageCache {
 public:
  // Reads the picture's bytes (from the asset bundle, say); called only on a miss.
  using Loader = std::function<Result<std::vector<uint8_t>>()>;

  explicit ImageCache(size_t capacity_bytes) : capacity_bytes_(capacity_bytes) {}

  // The cached picture for `key`, or loader's bytes decoded. A picture larger than the
  // whole capacity is returned but not kept.
  Result<Picture> Get(const std::string& key, const Loader& loader);

  // The cached picture (now the most recently used), or null.
  Picture Find(const std::string& key);
  // Keeps `picture` under `key`, in place of the one kept there before, unless it is larger
  // than the whole capacity (then the one before stays).
  void Put(const std::string& key, Picture picture);

  bool Contains(const std::string& key) const { return index_.count(key) != 0; }
  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }
  size_t capacity_bytes() const { return capacity_bytes_; }
  void Clear();

 private:
  struct Entry {
    std::string key;
    Picture picture;
  };
  void EvictToFit(size_t incoming_bytes);

  size_t capacity_bytes_;
  size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace kv::image
