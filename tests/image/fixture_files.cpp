/*
 * Reads a whole fixture into memory by a relative path, so tests must run from the directory that
 * holds fixtures/.
 */
#include "fixture_files.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace kv::image::testing {

std::vector<uint8_t> ReadFixture(const std::string& name) {
  std::ifstream in("fixtures/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open fixtures/" << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kv::image::testing
