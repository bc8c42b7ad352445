// Feeds arbitrary bytes to the value decoder. Every encoding is canonical, so whatever
// decodes must encode back to exactly the same bytes.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>

#include "portable/core/value_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const kv::Result<kv::Value> decoded = kv::Decode(input);
  if (!decoded.ok()) return 0;
  const auto encoded = kv::Encode(decoded.value());
  if (!encoded.ok()) std::abort();
  if (encoded.value().size() != size || !std::equal(input.begin(), input.end(), encoded.value().begin())) std::abort();
  return 0;
}
