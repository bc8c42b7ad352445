/*
 * Feeds the text tests fonts and line-break data from the directory that KV_TEST_DATA_DIR names at
 * compile time. Fonts() and Breaks() load on first use into a local static, and MakeTypesetter()
 * builds a new Typesetter over those shared objects.
 */
#include "text_test_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace kv::text::testing {

Utf8Path DataDir() { return Utf8Path(KV_TEST_DATA_DIR); }

Result<std::vector<uint8_t>> ReadBundleFile(std::string_view bundlePath) {
  std::ifstream in((DataDir() / "bundle" / bundlePath).text(), std::ios::binary);
  if (!in) return MakeError("missing");
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::shared_ptr<const FontCollection> Fonts() {
  static const auto fonts = [] {
    auto loaded = FontCollection::Load(ReadBundleFile);
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which this lambda cannot do.
    EXPECT_TRUE(loaded.ok()) << loaded.error().message;
    return loaded.ok() ? loaded.value() : nullptr;
  }();
  return fonts;
}

std::shared_ptr<const LineBreakTable> Breaks() {
  static const auto table = [] {
    auto loaded = LineBreakTable::FromFile(DataDir() / kLineBreakFileName);
    EXPECT_TRUE(loaded.ok()) << loaded.error().message;
    return loaded.ok() ? std::make_shared<const LineBreakTable>(std::move(loaded).value()) : nullptr;
  }();
  return table;
}

Typesetter MakeTypesetter() { return Typesetter(Fonts(), Breaks()); }

}  // namespace kv::text::testing
