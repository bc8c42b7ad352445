#pragma once
// Sharing: the program uses no operation of it, so it offers none; every method is
// answered as not implemented.
namespace kv::contract::sharing {

inline constexpr const char* kChannel = "kestrov/sharing";

}  // namespace kv::contract::sharing
