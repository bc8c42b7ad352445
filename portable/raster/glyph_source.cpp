#include "portable/raster/glyph_source.h"

#include <atomic>

namespace kv {
namespace {

// 64 bits: a process would have to make a source every nanosecond for centuries to wrap.
std::atomic<uint64_t> nextIdentity{1};

}  // namespace

GlyphSource::GlyphSource() : identity_(nextIdentity.fetch_add(1, std::memory_order_relaxed)) {}

}  // namespace kv
