#pragma once
// VC libraries: the program uses no operation of it, so it offers none; every method is
// answered as not implemented.
namespace kv::contract::vc_runtime {

inline constexpr const char* kChannel = "kestrov/vc_runtime";

}  // namespace kv::contract::vc_runtime
