#pragma once
// Turns a caught exception into text a person can read, for error reports.
#include <exception>
#include <string>

namespace kv {

// "what()" of a std::exception, or a note that the thrown object was of another kind.
std::string DescribeException(std::exception_ptr error);

}  // namespace kv
