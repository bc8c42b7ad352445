// Every program file in the shipped folder links only against our own DLLs, taking only
// functions they export, and against DLLs of a clean Windows 10: no compiler runtime DLL
// (a clean Windows has none) and no name only Wine has. What loads with the program,
// before it can restrict where DLLs come from, imports only Known DLLs besides ours: the
// system maps those from its own folder whatever lies beside the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/dist_paths.h"
#include "tests/e2e/pe_links.h"

namespace kv::e2e {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs of Windows 10, and
// ntdll, which every process has mapped before anything else.
const std::set<std::string> kKnownDlls = {
    "advapi32.dll", "clbcatq.dll",  "combase.dll", "comdlg32.dll", "coml2.dll",    "difxapi.dll",
    "gdi32.dll",    "gdiplus.dll",  "imagehlp.dll", "imm32.dll",   "kernel32.dll", "msctf.dll",
    "msvcrt.dll",   "normaliz.dll", "nsi.dll",     "ole32.dll",    "oleaut32.dll", "psapi.dll",
    "rpcrt4.dll",   "sechost.dll",  "setupapi.dll", "shcore.dll",  "shell32.dll",  "shlwapi.dll",
    "user32.dll",   "wldap32.dll",  "ws2_32.dll",  "ntdll.dll"};

// Other DLLs of a clean Windows 10 a program loaded later (after the search is restricted
// to the system folder) may import.
const std::set<std::string> kOtherWindowsDlls = {
    "bcrypt.dll",  "comctl32.dll", "crypt32.dll", "d2d1.dll",     "dwmapi.dll", "dwrite.dll",
    "oleacc.dll",  "propsys.dll",  "uiautomationcore.dll", "uxtheme.dll", "version.dll", "winmm.dll"};

// Our DLLs beside the executable; every one of them loads with it.
const std::vector<std::string> kOurDlls = {"kvengine.dll",      "kvlinks.dll", "kvaccent.dll",   "kvdisplays.dll",
                                           "kvsharing.dll",     "kvsqliteruntime.dll", "kvtray.dll", "kvlauncher.dll",
                                           "kvvcruntime.dll",   "kvwindowing.dll"};

struct Shipped {
  std::string name;  // relative to the folder, '/'-separated
  PeLinks links;
};

std::vector<Shipped> ShippedProgramFiles() {
  std::vector<Shipped> files;
  const fs::path folder = DistFolder();
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = Lower(entry.path().extension().string());
    if (!entry.is_regular_file() || (extension != ".exe" && extension != ".dll" && extension != ".so")) continue;
    const std::optional<PeLinks> links = ReadPeLinks(entry.path().wstring());
    EXPECT_TRUE(links) << entry.path().string() << " is no 64-bit program file";
    if (links) files.push_back({fs::relative(entry.path(), folder).generic_string(), *links});
  }
  return files;
}

bool Ours(const std::string& library) {
  return std::find(kOurDlls.begin(), kOurDlls.end(), library) != kOurDlls.end();
}

TEST(ShippedImports, OurDllsAndWindowsOwnOnly) {
  const std::vector<Shipped> files = ShippedProgramFiles();
  std::map<std::string, std::set<std::string>> exports;
  for (const Shipped& file : files) {
    exports[Lower(file.name)].insert(file.links.exports.begin(), file.links.exports.end());
  }
  for (const std::string& dll : kOurDlls) EXPECT_TRUE(exports.count(dll)) << dll << " is not shipped";
  ASSERT_TRUE(exports.count("kestrov-vpn.exe"));
  ASSERT_TRUE(exports.count("data/app.so"));

  for (const Shipped& file : files) {
    // The UI program is loaded by full path once the program has restricted the search.
    const bool loads_with_the_program = Lower(file.name) != "data/app.so";
    for (const PeImport& import : file.links.imports) {
      const std::string library = Lower(import.library);
      if (Ours(library)) {
        for (const std::string& function : import.functions) {
          EXPECT_TRUE(exports[library].count(function)) << file.name << " takes " << function << " from " << library
                                                        << ", which does not export it";
        }
      } else if (loads_with_the_program) {
        EXPECT_TRUE(kKnownDlls.count(library)) << file.name << " imports " << import.library
                                               << ", which is no Known DLL: load it from the system folder at run time";
      } else {
        EXPECT_TRUE(kKnownDlls.count(library) || kOtherWindowsDlls.count(library))
            << file.name << " imports " << import.library << ", which a clean Windows 10 does not have";
      }
    }
  }
}

}  // namespace
}  // namespace kv::e2e
