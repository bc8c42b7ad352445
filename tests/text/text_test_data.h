#pragma once
// The staged data directory of the build tree, and the fonts and line-break data in it.
#include <memory>

#include "portable/core/utf8_path.h"
#include "portable/text/font_collection.h"
#include "portable/text/line_break_table.h"
#include "portable/text/typesetter.h"

namespace kv::text::testing {

Utf8Path DataDir();
// Reads a file of the staged bundle, as the engine's asset bundle would.
Result<std::vector<uint8_t>> ReadBundleFile(std::string_view bundlePath);
// Loaded once per test program; a load failure fails the calling test.
std::shared_ptr<const FontCollection> Fonts();
std::shared_ptr<const LineBreakTable> Breaks();
Typesetter MakeTypesetter();

}  // namespace kv::text::testing
