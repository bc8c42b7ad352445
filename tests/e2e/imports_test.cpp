// Every program file in the shipped folder links only against our own DLLs, taking only
// functions they export, and against DLLs and functions that every Windows the manifest
// names has, from Windows 7 SP1 on: no compiler runtime DLL (a clean Windows has none), no
// name only Wine has, and no function later than Windows 7 (the loader refuses the whole
// program for one it lacks, before any of our code runs; later functions are looked up at
// run time). Besides ours, only Known DLLs are imported: the system maps those from its own
// folder whatever lies beside the program, on every Windows, whether or not it can
// restrict where other DLLs come from.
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
#include "tests/e2e/windows7_oracle.h"

namespace kv::e2e {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs on both Windows 7 SP1
// and Windows 10 (combase, coml2, gdiplus and shcore are Known DLLs on 10 only), and ntdll,
// which every process has mapped before anything else.
const std::set<std::string> kKnownDlls = {
    "advapi32.dll", "clbcatq.dll",  "comdlg32.dll", "difxapi.dll",  "gdi32.dll",    "imagehlp.dll",
    "imm32.dll",    "kernel32.dll", "msctf.dll",    "msvcrt.dll",   "normaliz.dll", "nsi.dll",
    "ole32.dll",    "oleaut32.dll", "psapi.dll",    "rpcrt4.dll",   "sechost.dll",  "setupapi.dll",
    "shell32.dll",  "shlwapi.dll",  "user32.dll",   "wldap32.dll",  "ws2_32.dll",   "ntdll.dll"};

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

  // The UI program too: it is loaded by full path, but what it imports is looked for by
  // name, and a Windows 7 without the update that restricts the search looks in the
  // program's folder first.
  for (const Shipped& file : files) {
    for (const PeImport& import : file.links.imports) {
      const std::string library = Lower(import.library);
      if (Ours(library)) {
        for (const std::string& function : import.functions) {
          EXPECT_TRUE(exports[library].count(function)) << file.name << " takes " << function << " from " << library
                                                        << ", which does not export it";
        }
      } else {
        EXPECT_TRUE(kKnownDlls.count(library)) << file.name << " imports " << import.library
                                               << ", which is no Known DLL: load it from the system folder at run time";
      }
    }
  }
}

// The oracle itself: built for Windows 7, it must know Windows 7's functions, call the
// later ones it declares anyway later, and not declare those its headers keep for later
// versions.
TEST(ShippedImports, TheOracleKnowsWindows7) {
  const std::optional<Windows7Api> api = Windows7Api::Load(WindowsPathOf(KV_WINDOWS7_API));
  ASSERT_TRUE(api) << "cannot read " << KV_WINDOWS7_API;
  const std::pair<const char*, Windows7Verdict> cases[] = {
      {"CreateWindowExW", Windows7Verdict::kOffered},
      {"GetSystemTimeAsFileTime", Windows7Verdict::kOffered},
      {"SetDllDirectoryW", Windows7Verdict::kOffered},
      {"memcpy", Windows7Verdict::kOffered},
      {"GetSystemTimePreciseAsFileTime", Windows7Verdict::kLater},
      {"SetDefaultDllDirectories", Windows7Verdict::kLater},
      {"CreateFile2", Windows7Verdict::kUndeclared},  // Windows 8, declared from 0x0602 on
      {"NoSuchFunction", Windows7Verdict::kUndeclared},
  };
  for (const auto& [function, verdict] : cases) EXPECT_TRUE(api->Check(function) == verdict) << function;
  EXPECT_EQ(DeclaredFunction("/* a.h:1:NC */ extern void (*signal (int, void (*) (int))) (int);"), "signal");
}

const char* Why(Windows7Verdict verdict) {
  return verdict == Windows7Verdict::kLater ? "a later function that Windows 7 SP1 lacks"
                                            : "no function the headers declare for Windows 7";
}

TEST(ShippedImports, SystemFunctionsAreWindows7s) {
  const std::optional<Windows7Api> api = Windows7Api::Load(WindowsPathOf(KV_WINDOWS7_API));
  ASSERT_TRUE(api) << "cannot read " << KV_WINDOWS7_API;
  for (const Shipped& file : ShippedProgramFiles()) {
    for (const PeImport& import : file.links.imports) {
      if (Ours(Lower(import.library))) continue;
      for (const std::string& function : import.functions) {
        const Windows7Verdict verdict = api->Check(function);
        EXPECT_TRUE(verdict == Windows7Verdict::kOffered)
            << file.name << " imports " << function << " from " << import.library << ", " << Why(verdict)
            << ": look it up at run time (win32/system_library.h)";
      }
    }
  }
}

}  // namespace
}  // namespace kv::e2e
