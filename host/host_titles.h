#pragma once
// Names by which launches of the program find each other.
namespace kv::host {

// The title the host gives its window until the UI retitles it; the only title a second
// launch looks for.
inline constexpr wchar_t kHostTitle[] = L"Kestrov VPN";
inline constexpr char kHostTitleAnsi[] = "Kestrov VPN";

// Held by the running instance for the user's session.
inline constexpr wchar_t kInstanceMutexName[] = L"KestrovVPNMutex";

}  // namespace kv::host
