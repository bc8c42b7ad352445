#pragma once
// The picture fixtures in fixtures/ (see fixtures/make-fixtures.sh for how they were made).
#include <cstdint>
#include <string>
#include <vector>

namespace kv::image::testing {

// The bytes of fixtures/<name>; fails the calling test (and returns nothing) if unreadable.
std::vector<uint8_t> ReadFixture(const std::string& name);

}  // namespace kv::image::testing
