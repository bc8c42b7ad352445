// Values written to a stream (test output, logs), in a file of their own: a module that
// uses values but no streams then links no stream or locale code from the C++ runtime.
#include <ostream>

#include "portable/core/value.h"

namespace kv {

std::ostream& operator<<(std::ostream& out, const Value& value) { return out << Describe(value); }

}  // namespace kv
