// The statically linked C++ runtime reports a failed container or string operation
// (a length beyond max_size(), an index out of range) by throwing std::length_error or
// std::out_of_range with a formatted message. Building those messages links the runtime's
// exception classes, its reference-counted string and, through that, random_device and the
// full string instantiation: about 57 KB in every component DLL. A component never shows
// such a message: `AnswerGuarded` and `ReturnGuarded` turn any exception into the same
// "component failed" answer at the boundary. So each component defines the runtime's
// throw points itself, ahead of the runtime archive, and every one throws std::bad_alloc,
// which the runtime carries anyway for operator new. Should some future code need another
// throw point, the runtime's own object comes back and the link fails on the duplicates,
// rather than shipping two definitions quietly.
#include <new>

namespace std {
[[noreturn]] void __throw_bad_alloc() { throw std::bad_alloc(); }
[[noreturn]] void __throw_bad_array_new_length() { throw std::bad_alloc(); }
[[noreturn]] void __throw_bad_function_call() { throw std::bad_alloc(); }
[[noreturn]] void __throw_length_error(const char*) { throw std::bad_alloc(); }
[[noreturn]] void __throw_logic_error(const char*) { throw std::bad_alloc(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { throw std::bad_alloc(); }
}  // namespace std
