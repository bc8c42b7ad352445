#pragma once
// The options of "waitUntilReady" as the UI sends them: {width, height, centre, minWidth,
// minHeight, title}, sizes in logical pixels (integers or doubles).
#include <optional>

#include "portable/core/value.h"
#include "extensions/windowing/window_preparation.h"

namespace kv::extensions {

// A size pair that is absent, null or zero is not given; otherwise both must be numbers
// in [1, 65535] (fractions are dropped). `centre` is a bool, `title` UTF-8. Nothing when
// a value has the wrong type or range.
std::optional<WindowOptions> ReadWindowOptions(const Value& args);

}  // namespace kv::extensions
