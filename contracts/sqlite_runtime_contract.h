#pragma once
// SQLite libraries: the program uses no operation of it, so it offers none; every method is
// answered as not implemented.
namespace kv::contract::sqlite_runtime {

inline constexpr const char* kChannel = "kestrov/sqlite_runtime";

}  // namespace kv::contract::sqlite_runtime
