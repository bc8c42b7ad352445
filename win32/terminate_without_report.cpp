// The statically linked C++ runtime's default terminate handler writes the pending
// exception's demangled type name to standard error before aborting. This program has no
// console to show it on, and the handler drags the runtime's demangler and its string code
// (about 60 KB) into every module we ship. Defining the handler here, in an object each
// module links ahead of the runtime archive, keeps the runtime's copy out of the link;
// termination still ends in abort(), as before, only without the report nobody could read.
#include <cstdlib>

namespace __gnu_cxx {
[[noreturn]] void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
