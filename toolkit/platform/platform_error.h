#pragma once
// A failed call to a native component, as the UI program sees it: thrown inside the UI
// program's coroutines (it never leaves the program's library).
#include <stdexcept>
#include <string>

#include "portable/core/result.h"

namespace kv::ui {

class PlatformError : public std::runtime_error {
 public:
  PlatformError(std::string code, const std::string& message) : std::runtime_error(message), code_(std::move(code)) {}
  const std::string& code() const { return code_; }

 private:
  std::string code_;
};

// The value of a channel answer, or the answer's failure thrown as a PlatformError.
template <typename T>
T ValueOrThrow(Result<T> result) {
  if (!result.ok()) throw PlatformError(result.error().code, result.error().message);
  return std::move(result).value();
}

}  // namespace kv::ui
