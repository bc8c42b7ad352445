// The statically linked C++ runtime reports a failed container or string operation
// (a length beyond max_size(), an index out of range) by throwing std::length_error or
// std::out_of_range with a formatted message. Building those messages links the runtime's
// exception classes, its reference-counted string and, through that, random_device and the
// full string instantiation: about 57 KB in every component DLL. So each component defines
// the runtime's throw points itself, ahead of the runtime archive. Running out of memory
// still throws std::bad_alloc (the runtime carries it anyway for operator new); every other
// throw point throws `ComponentFault`, a std::exception whose what() is a fixed text naming
// the kind of failure, which `AnswerGuarded` passes on to the caller. Should some future
// code need another throw point, the runtime's own object comes back and the link fails on
// the duplicates, rather than shipping two definitions quietly.
#include <exception>
#include <new>

namespace {

// Texts only, no formatting: the runtime's details (the index, the size) are not worth the
// string machinery they would pull in.
class ComponentFault final : public std::exception {
 public:
  explicit ComponentFault(const char* what) noexcept : what_(what) {}
  const char* what() const noexcept override { return what_; }

 private:
  const char* what_;
};

}  // namespace

namespace std {
[[noreturn]] void __throw_bad_alloc() { throw std::bad_alloc(); }
// An array whose size overflows is still an allocation that cannot be made.
[[noreturn]] void __throw_bad_array_new_length() { throw std::bad_array_new_length(); }
[[noreturn]] void __throw_bad_function_call() { throw ComponentFault("an empty function was called"); }
[[noreturn]] void __throw_length_error(const char*) {
  throw ComponentFault("a length was beyond the container's maximum size");
}
[[noreturn]] void __throw_logic_error(const char*) {
  throw ComponentFault("a logic error, such as a string made from a null pointer");
}
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { throw ComponentFault("an index was out of range"); }
}  // namespace std
