#pragma once
// Whether a message's pointer parameter names memory this process may read or write.
// The system's own messages always carry good pointers, but another process can post
// or send the same message numbers with any value; a handler that would otherwise
// crash on them asks here first. This only proves the bytes are there: what they say
// still has to be checked.
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace kv::win32 {

// Every page of [address, address + size) committed with one of `access` and not a
// guard page (touching one would raise its exception once and then be allowed).
inline bool HasMemoryAccess(const void* address, std::size_t size, DWORD access) {
  const auto start = reinterpret_cast<std::uintptr_t>(address);
  if (address == nullptr || size == 0 || start + size < start) return false;
  std::uintptr_t at = start;
  while (at < start + size) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) != sizeof region) return false;
    if (region.State != MEM_COMMIT || (region.Protect & access) == 0 || (region.Protect & PAGE_GUARD) != 0) {
      return false;
    }
    at = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
  }
  return true;
}

inline bool IsReadableMemory(const void* address, std::size_t size) {
  return HasMemoryAccess(address, size,
                         PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                             PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY);
}

inline bool IsWritableMemory(void* address, std::size_t size) {
  return HasMemoryAccess(address, size,
                         PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY);
}

}  // namespace kv::win32
