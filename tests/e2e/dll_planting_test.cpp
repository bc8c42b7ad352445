// DLLs planted beside the program under the names of the system DLLs it could load, as
// can happen in a Downloads folder: the program still starts, and none of them is loaded.
//
// A planted DLL that runs leaves a mark (planted_library.cpp). The module list would not
// do: where Wine prefers its own copy of a DLL (version.dll, which Wine's user32 imports)
// it loads that copy but reports it under the planted file's path.
//
// Known DLLs are not planted: Windows always maps them from its own folder, and they are
// all the program imports from the system at load time (e2e_imports_test). Wine 8 has no
// Known DLLs and would take a planted shell32.dll, which says nothing about the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "tests/e2e/dist_paths.h"
#include "tests/e2e/host_windows.h"
#include "tests/e2e/pe_links.h"
#include "tests/e2e/program_process.h"

namespace kv::e2e {
namespace {

namespace fs = std::filesystem;

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 30000;

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

bool OurFile(const std::wstring& name) {
  return name == L"kestrov-vpn.exe" || name == L"app.so" || (name.rfind(L"kv", 0) == 0 && name.ends_with(L".dll"));
}

// Known DLLs of Windows 10 (lower case), which no folder can stand in for.
const std::set<std::wstring> kKnownDlls = {
    L"advapi32.dll", L"clbcatq.dll", L"combase.dll", L"comdlg32.dll", L"coml2.dll",    L"difxapi.dll",
    L"gdi32.dll",    L"gdiplus.dll", L"imagehlp.dll", L"imm32.dll",   L"kernel32.dll", L"msctf.dll",
    L"msvcrt.dll",   L"normaliz.dll", L"nsi.dll",    L"ole32.dll",    L"oleaut32.dll", L"psapi.dll",
    L"rpcrt4.dll",   L"sechost.dll", L"setupapi.dll", L"shcore.dll",  L"shell32.dll",  L"shlwapi.dll",
    L"user32.dll",   L"wldap32.dll", L"ws2_32.dll",   L"ntdll.dll"};

// What the program and the system's own DLLs load by name at run time (the DPI, frame
// and accent queries; what accessibility and theming would bring; shcore is no Known DLL
// before Windows 10), and what the shipped files import that is no Known DLL (nothing,
// as long as e2e_imports_test passes).
std::set<std::wstring> NamesToPlant() {
  std::set<std::wstring> names = {L"dwmapi.dll", L"shcore.dll",           L"uxtheme.dll",  L"version.dll",
                                  L"oleacc.dll", L"uiautomationcore.dll", L"comctl32.dll", L"winmm.dll",
                                  L"propsys.dll", L"dwrite.dll"};
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(DistFolder())) {
    if (!entry.is_regular_file()) continue;
    const std::optional<PeLinks> links = ReadPeLinks(entry.path().wstring());
    if (!links) continue;
    for (const PeImport& import : links->imports) {
      const std::wstring name = Lower(fs::path(import.library).wstring());
      if (!OurFile(name) && !kKnownDlls.count(name)) names.insert(name);
    }
  }
  return names;
}

TEST(DllPlanting, NoDllBesideTheProgramIsLoadedUnderASystemName) {
  const fs::path copy = WindowsPathOf(KV_SCRATCH_FOLDER) + L"\\planted";
  fs::remove_all(copy);
  fs::copy(DistFolder(), copy, fs::copy_options::recursive);
  const fs::path planted = WindowsPathOf(KV_PLANTED_LIBRARY);
  const std::set<std::wstring> names = NamesToPlant();
  for (const std::wstring& name : names) {
    // Beside the executable and beside the UI program, which is loaded from data/.
    fs::copy_file(planted, copy / name);
    fs::copy_file(planted, copy / L"data" / name);
  }

  ProgramProcess program;
  ASSERT_TRUE(program.Start((copy / L"Kestrov-VPN.exe").wstring())) << "cannot start, error " << program.StartError();
  HWND window = nullptr;
  PollUntil(
      [&] {
        for (const HostWindow& w : HostWindowsOf(program.Id())) {
          if (w.visible) window = w.handle;
        }
        return window != nullptr || !program.Running();
      },
      kStartTimeoutMs);
  ASSERT_NE(window, nullptr) << "the program did not start; exit status " << program.WaitExit(0);

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitExit(kExitTimeoutMs), 0u);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(copy)) {
    EXPECT_NE(entry.path().extension(), L".loaded") << entry.path().string() << ": a planted DLL ran";
  }
  fs::remove_all(copy);
}

}  // namespace
}  // namespace kv::e2e
