// The four website links of the shipped program, pressed from the keyboard as a person
// would (Tab to the control, Enter), reach the browser as exactly their addresses. The
// browser is Wine's: ShellExecuteW hands http(s) to winebrowser, which runs the first
// program of HKCU\Software\Wine\WineBrowser "Browsers" — here a script that appends its
// argument to a log. Each tab's screen is saved to build/screenshots on the way.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/dist_paths.h"
#include "tests/e2e/host_windows.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/screen_capture.h"
#include "tests/host/registry_value_guard.h"

namespace kv::e2e {
namespace {

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kBrowserTimeoutMs = 20000;
// Long enough for a tab switch to be drawn before the screen is saved.
constexpr DWORD kDrawnMs = 1000;

std::wstring Widen(const char* ascii) {
  std::wstring wide;
  for (const char* c = ascii; *c != '\0'; ++c) wide += static_cast<wchar_t>(*c);
  return wide;
}

std::vector<std::string> LogLines() {
  std::ifstream file{std::filesystem::path(WindowsPathOf(KV_TEST_BROWSER_LOG))};
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

enum class Press { Tab, Enter };

// Keys as the system posts them to the focused window: down, then up. The engine's view
// takes them in order, each against the page as the previous one left it.
void PressKeys(HWND view, std::initializer_list<Press> keys) {
  for (const Press key : keys) {
    const WPARAM code = key == Press::Tab ? VK_TAB : VK_RETURN;
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(code), MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(view, WM_KEYDOWN, code, scan | 1);
    PostMessageW(view, WM_KEYUP, code, scan | 1 | (1LL << 30) | (1LL << 31));
  }
}

class WebsiteLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HostWindows().empty()) << "another instance of the program is running";
    ASSERT_TRUE(browser_.SetString(Widen(KV_TEST_BROWSER)));
    DeleteFileW(WindowsPathOf(KV_TEST_BROWSER_LOG).c_str());
  }
  void TearDown() override { DeleteFileW(WindowsPathOf(KV_TEST_BROWSER_LOG).c_str()); }

  // Waits until the browser has been run `count` times in all; the log's lines.
  std::vector<std::string> WaitForBrowser(size_t count) {
    std::vector<std::string> lines;
    PollUntil(
        [&] {
          lines = LogLines();
          return lines.size() >= count;
        },
        kBrowserTimeoutMs);
    return lines;
  }

  host::test::RegistryValueGuard browser_{L"Software\\Wine\\WineBrowser", L"Browsers"};
};

TEST_F(WebsiteLinks, EachControlOpensExactlyItsAddress) {
  ProgramProcess program;
  ASSERT_TRUE(program.Start(DistProgram())) << "cannot start, error " << program.StartError();
  HWND window = nullptr;
  ASSERT_TRUE(PollUntil(
      [&] {
        for (const HostWindow& w : HostWindows()) {
          if (w.process == program.Id() && w.visible) window = w.handle;
        }
        return window != nullptr;
      },
      kStartTimeoutMs));
  // The engine's view is the window's one child; keys go to it.
  const HWND view = GetWindow(window, GW_CHILD);
  ASSERT_NE(view, nullptr);
  Sleep(kDrawnMs);
  SaveScreenPng(ScreenshotPath(L"e2e-home"));

  const std::string site = KV_SITE_BASE_URL;
  // Tab order on every tab: the top bar's information button, the tab's buttons in
  // reading order, then the three navigation destinations; it wraps around. Focus starts
  // nowhere, and a destination keeps it when it switches the tab.
  //
  // Home: info, "Подключение готовится", "Мой билет в интернет", Главная, Локации,
  // Мой билет → to "Мой билет" and press it.
  PressKeys(view, {Press::Tab, Press::Tab, Press::Tab, Press::Tab, Press::Tab, Press::Tab, Press::Enter});
  Sleep(kDrawnMs);
  SaveScreenPng(ScreenshotPath(L"e2e-my-ticket"));
  EXPECT_TRUE(LogLines().empty()) << "switching tabs opened the browser";

  // My ticket: from "Мой билет" around to info, then the card's two buttons and the
  // privacy link, one after the other.
  PressKeys(view, {Press::Tab, Press::Tab, Press::Enter});
  EXPECT_EQ(WaitForBrowser(1), (std::vector<std::string>{site + "/#hero-auth"}));
  PressKeys(view, {Press::Tab, Press::Enter});
  EXPECT_EQ(WaitForBrowser(2), (std::vector<std::string>{site + "/#hero-auth", site + "/account.html?intent=promo"}));
  PressKeys(view, {Press::Tab, Press::Enter});
  EXPECT_EQ(WaitForBrowser(3), (std::vector<std::string>{site + "/#hero-auth", site + "/account.html?intent=promo",
                                                         site + "/legal.html?doc=privacy"}));

  // On to "Локации" and press it; then past "Мой билет" and info to "Открыть сайт".
  PressKeys(view, {Press::Tab, Press::Tab, Press::Enter});
  Sleep(kDrawnMs);
  SaveScreenPng(ScreenshotPath(L"e2e-locations"));
  PressKeys(view, {Press::Tab, Press::Tab, Press::Tab, Press::Enter});
  EXPECT_EQ(WaitForBrowser(4),
            (std::vector<std::string>{site + "/#hero-auth", site + "/account.html?intent=promo",
                                      site + "/legal.html?doc=privacy", site + "/"}));

  // Nothing else reaches the browser afterwards.
  Sleep(kDrawnMs);
  EXPECT_EQ(LogLines().size(), 4u);

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitExit(30000), 0u);
}

}  // namespace
}  // namespace kv::e2e
