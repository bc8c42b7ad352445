#pragma once
// Whether a message's pointer parameter names memory this process may read or write.
// The system's own messages always carry good pointers, but another process can post
// or send the same message numbers with any value; a handler that would otherwise
// crash on them asks here first. This only proves the bytes are there: what they say
// still has to be checked.
#include <cstddef>

namespace kv::extensions {

bool IsReadableMemory(const void* address, std::size_t size);
bool IsWritableMemory(void* address, std::size_t size);

}  // namespace kv::extensions
