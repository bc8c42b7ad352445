#pragma once
// Tray management: the program uses no operation of it, so it offers none; every method is
// answered as not implemented.
namespace kv::contract::tray {

inline constexpr const char* kChannel = "kestrov/tray";

}  // namespace kv::contract::tray
