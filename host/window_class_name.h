#pragma once
// The host window's class: registered by the window, looked up by later launches.
namespace kv::host {

inline constexpr wchar_t kWindowClassName[] = L"KestrovVpnHostWindow";

}  // namespace kv::host
