#pragma once
// Owner for kernel object handles the entry point opens (the instance mutex).
#include <windows.h>

#include <memory>
#include <type_traits>

namespace kv::host {

struct KernelHandleClose { void operator()(HANDLE handle) const { CloseHandle(handle); } };
using UniqueKernelHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, KernelHandleClose>;

}  // namespace kv::host
