// URL launching end to end: an accepted address reaches the browser exactly as given, a
// refused one never does. Wine's ShellExecuteW opens http(s) with winebrowser, which runs
// the first program of HKCU\Software\Wine\WineBrowser "Browsers"; the test names a script
// there that appends its argument to a log (restored afterwards).
#include <gtest/gtest.h>
#include <windows.h>
// objbase.h needs the types windows.h declares.
#include <objbase.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "extensions/launcher/shell_open.h"
#include "tests/host/registry_value_guard.h"
#include "tests/extensions/test_window.h"

namespace kv::extensions {
namespace {

constexpr wchar_t kBrowserKey[] = L"Software\\Wine\\WineBrowser";

// A Unix path as this Wine prefix sees it: drive Z: is the root.
std::wstring WindowsPathOf(const char* unix_path) {
  std::wstring path = L"Z:";
  for (const char* c = unix_path; *c != '\0'; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

std::wstring Widen(const char* ascii) {
  std::wstring wide;
  for (const char* c = ascii; *c != '\0'; ++c) wide += static_cast<wchar_t>(*c);
  return wide;
}

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    const std::wstring browser = Widen(KV_TEST_BROWSER);
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kBrowserKey, L"Browsers", REG_SZ, browser.c_str(),
                              static_cast<DWORD>((browser.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    DeleteFileW(log_.c_str());
  }

  void TearDown() override {
    DeleteFileW(log_.c_str());
    CoUninitialize();
  }

  std::string Log() const {
    std::ifstream file{std::filesystem::path(log_)};
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // The browser runs after ShellExecuteW has returned; wait for `lines` to be logged.
  std::string WaitForLog(size_t lines) const {
    std::string text;
    testing::PumpMessagesUntil(
        [&] {
          text = Log();
          return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines;
        },
        20000);
    return text;
  }

  host::test::RegistryValueGuard saved_{kBrowserKey, L"Browsers"};
  std::wstring log_ = WindowsPathOf(KV_TEST_BROWSER_LOG);
};

TEST_F(LauncherTest, AcceptedAddressesReachTheBrowserExactly) {
  EXPECT_TRUE(OpenWebAddress("https://kestrov.example/account.html?intent=promo"));
  EXPECT_EQ(WaitForLog(1), "https://kestrov.example/account.html?intent=promo\n");
  EXPECT_TRUE(OpenWebAddress("HTTP://kestrov.example/#hero-auth"));
  // Wine's shell writes the scheme in lower case on its way to the browser.
  EXPECT_EQ(WaitForLog(2),
            "https://kestrov.example/account.html?intent=promo\n"
            "http://kestrov.example/#hero-auth\n");
}

TEST_F(LauncherTest, RefusedAddressesNeverReachTheShell) {
  for (const char* address : {"file:///C:/windows/notepad.exe", "javascript:alert(1)", "mailto:a@kestrov.example",
                              "ftp://kestrov.example/", "/account.html", "", " https://kestrov.example/"}) {
    EXPECT_FALSE(OpenWebAddress(address)) << address;
  }
  // A last accepted address shows that nothing refused was logged before it.
  EXPECT_TRUE(OpenWebAddress("https://kestrov.example/"));
  EXPECT_EQ(WaitForLog(1), "https://kestrov.example/\n");
}

}  // namespace
}  // namespace kv::extensions
