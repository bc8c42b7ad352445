#include "extensions/support/message_memory.h"

#include <windows.h>

#include <cstdint>

namespace kv::extensions {
namespace {

constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                            PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

// Every page of [address, address + size) committed with one of `access` and not a
// guard page (touching one would raise its exception once and then be allowed).
bool HasAccess(const void* address, std::size_t size, DWORD access) {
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

}  // namespace

bool IsReadableMemory(const void* address, std::size_t size) { return HasAccess(address, size, kReadable); }

bool IsWritableMemory(void* address, std::size_t size) { return HasAccess(address, size, kWritable); }

}  // namespace kv::extensions
