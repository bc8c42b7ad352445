/*
 * Rethrows the stored exception to sort it by type, with fixed phrases for null and for foreign
 * types.
 */
#include "portable/core/exception_text.h"

namespace kv {

std::string DescribeException(std::exception_ptr error) {
  if (!error) return "no exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

}  // namespace kv
