#pragma once
// What Windows 7 SP1, the oldest Windows the program's manifest names, offers a program: the
// functions the MinGW-w64 headers declare for it (windows7_api.c, listed by the compiler at
// build time), less the few later ones that those headers declare for every version, plus
// the C runtime's start-up entries, which only its internal headers declare.
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kv::e2e {

enum class Windows7Verdict {
  kOffered,     // declared for Windows 7
  kLater,       // declared, but Windows 7 SP1 lacks it
  kUndeclared,  // not declared for Windows 7 at all (later, or no public function)
};

class Windows7Api {
 public:
  // Reads GCC's -aux-info list; nothing when the file cannot be read or declares nothing.
  static std::optional<Windows7Api> Load(const std::wstring& path);

  Windows7Verdict Check(const std::string& function) const;

 private:
  std::set<std::string> declared_;
};

// The function a line of -aux-info output declares, as in
// "/* file:12:NC */ extern HANDLE CreateFileW (LPCWSTR, ...);"; nothing for other lines.
std::optional<std::string> DeclaredFunction(std::string_view line);

}  // namespace kv::e2e
