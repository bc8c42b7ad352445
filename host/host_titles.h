#pragma once
// Names by which launches of the program find each other.
namespace kv::host {

// The title the host gives its window until the UI retitles it; a second launch looks for
// it first, and for the window class alone once the retitled window is not found so.
inline constexpr wchar_t kHostTitle[] = L"Kestrov VPN";

// Held by the running instance for the user's session.
inline constexpr wchar_t kInstanceMutexName[] = L"KestrovVPNMutex";

}  // namespace kv::host
