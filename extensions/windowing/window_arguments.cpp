/*
 * Turns the decoded arguments of a call into WindowOptions, or nothing when one of them is
 * unusable. Lengths pass through ReadLength, which folds absent, null and zero into 0 and marks
 * bad input with -1; ReadSize then judges width and height as a pair. ReadWindowOptions stops at
 * the first bad value, so a caller does not get half-read options.
 */
#include "extensions/windowing/window_arguments.h"

#include "contracts/windowing_contract.h"
#include "extensions/support/wide_text.h"

namespace kv::extensions {
namespace {

constexpr double kLargestLength = 65535;

// 0 for absent, null or zero; -1 for anything unusable.
LONG ReadLength(const Value& args, const char* key) {
  const Value* value = args.Find(key);
  if (value == nullptr || value->IsNull()) return 0;
  double length;
  if (const std::int64_t* integer = value->AsInt()) {
    length = static_cast<double>(*integer);
  } else if (const double* real = value->AsDouble()) {
    length = *real;
  } else {
    return -1;
  }
  // The comparisons are false for NaN, which is refused with the rest.
  if (!(length >= 0 && length <= kLargestLength)) return -1;
  // Drops the fraction: 800.9 gives 800, and 0.5 gives 0, which counts as not given.
  return static_cast<LONG>(length);
}

// False when the pair is unusable; `size` stays empty when it is not given.
bool ReadSize(const Value& args, const char* width_key, const char* height_key, std::optional<SIZE>& size) {
  const LONG width = ReadLength(args, width_key);
  const LONG height = ReadLength(args, height_key);
  if (width < 0 || height < 0) return false;
  if (width == 0 && height == 0) return true;
  // One side alone is refused: a width of 800 without a height arrives here as 800 and 0.
  if (width == 0 || height == 0) return false;
  size = SIZE{width, height};
  return true;
}

}  // namespace

std::optional<WindowOptions> ReadWindowOptions(const Value& args) {
  WindowOptions options;
  if (args.IsNull()) return options;
  if (args.AsMap() == nullptr) return std::nullopt;
  if (!ReadSize(args, contract::windowing::kWidth, contract::windowing::kHeight, options.size)) return std::nullopt;
  if (!ReadSize(args, contract::windowing::kMinWidth, contract::windowing::kMinHeight, options.minimum_size)) {
    return std::nullopt;
  }
  if (const Value* centre = args.Find(contract::windowing::kCentre); centre != nullptr && !centre->IsNull()) {
    if (centre->AsBool() == nullptr) return std::nullopt;
    options.centre = *centre->AsBool();
  }
  if (const Value* title = args.Find(contract::windowing::kTitle); title != nullptr && !title->IsNull()) {
    if (title->AsString() == nullptr) return std::nullopt;
    // WideFromUtf8 gives an empty optional for malformed UTF-8. Unchecked, that would look as if
    // no title was sent.
    options.title = WideFromUtf8(*title->AsString());
    if (!options.title) return std::nullopt;
  }
  return options;
}

}  // namespace kv::extensions
