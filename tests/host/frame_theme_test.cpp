/*
 * Checks when a window's frame is switched between dark and light, and with which value. The
 * fixture puts RecordWrite in the place of the attribute writer, so the writes land in a list
 * instead of reaching the system. A test sets the registry value, then opens a window, calls
 * ApplyFrameTheme or sends a message, and looks at the list. Opening a window can write too, so
 * the list is cleared first wherever only a later step counts.
 */
#include "host/frame_theme.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "host/win32_window.h"
#include "tests/host/registry_value_guard.h"

namespace kv::host {
namespace {

struct AttributeWrite {
  HWND window;
  DWORD attribute;
  BOOL value;
  DWORD size;
};

// Global because the writer is a plain function pointer, with no object to carry the list.
std::vector<AttributeWrite> writes;

HRESULT WINAPI RecordWrite(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  // The value is read only when the size is that of a BOOL; otherwise -1 is stored, which equals
  // neither TRUE nor FALSE and so fails the value checks.
  writes.push_back({window, attribute, size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1, size});
  return S_OK;
}

constexpr DWORD kDarkModeAttribute = 20;

// Changes the prefix's theme setting, so the program is marked SERIAL.
class FrameThemeTest : public testing::Test {
 protected:
  void SetUp() override {
    writes.clear();
    // Has to come before the test body, since creating a window already writes the attribute.
    SetWindowAttributeWriter(&RecordWrite);
  }
  void TearDown() override { SetWindowAttributeWriter(nullptr); }

  test::RegistryValueGuard setting_{L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                    L"AppsUseLightTheme"};
};

struct ThemeCase {
  const char* name;
  std::optional<DWORD> light;  // nullopt: the value is missing
  std::optional<BOOL> dark;    // nullopt: nothing may be written
};

TEST_F(FrameThemeTest, FollowsTheAppsSetting) {
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv theme", {10, 10}, {320, 200}));
  const ThemeCase cases[] = {
      {"dark apps", 0, TRUE},
      {"light apps", 1, FALSE},
      {"other non-zero counts as light", 2, FALSE},
      {"missing value leaves the frame alone", std::nullopt, std::nullopt},
  };
  for (const ThemeCase& c : cases) {
    // c.light asks whether a value is given, not whether it is non-zero: 0 goes to SetDword, and
    // only nullopt removes the value. The same holds for c.dark below, where FALSE is still an
    // expected write.
    ASSERT_TRUE(c.light ? setting_.SetDword(*c.light) : setting_.Remove()) << c.name;
    writes.clear();
    ApplyFrameTheme(window.Handle());
    if (!c.dark) {
      EXPECT_TRUE(writes.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(writes.size(), 1u) << c.name;
    EXPECT_EQ(writes[0].window, window.Handle()) << c.name;
    EXPECT_EQ(writes[0].attribute, kDarkModeAttribute) << c.name;
    EXPECT_EQ(writes[0].size, sizeof(BOOL)) << c.name;
    EXPECT_EQ(writes[0].value, *c.dark) << c.name;
  }
}

HRESULT WINAPI RefuseLikeWindows7(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  // Recorded before it is refused, so the list counts attempts; a second try after the refusal
  // would make it two.
  RecordWrite(window, attribute, value, size);
  return E_INVALIDARG;
}

// Without DwmSetWindowAttribute nothing is written; where the attribute is unknown (Windows
// 7 to 10 1803 refuse it) the one refused write is all.
TEST_F(FrameThemeTest, WithoutTheAttributeTheFrameStaysTheSystems) {
  // The dark setting gives the code something to write, so an empty list below is due to the
  // absent function.
  ASSERT_TRUE(setting_.SetDword(0));
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv theme fallback", {10, 10}, {320, 200}));
  writes.clear();
  ApplyFrameTheme(window.Handle(), nullptr);
  EXPECT_TRUE(writes.empty());
  ApplyFrameTheme(window.Handle(), &RefuseLikeWindows7);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].attribute, kDarkModeAttribute);
  EXPECT_EQ(writes[0].value, TRUE);
}

TEST_F(FrameThemeTest, AValueOfTheWrongTypeIsIgnored) {
  ASSERT_TRUE(setting_.SetString(L"0"));
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv theme wrong type", {10, 10}, {320, 200}));
  // Read as a number, the string "0" would mean dark and leave one write from the window's
  // creation.
  EXPECT_TRUE(writes.empty());
}

TEST_F(FrameThemeTest, AppliedAtCreationAndWhenTheSystemColoursChange) {
  ASSERT_TRUE(setting_.SetDword(0));
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv theme change", {10, 10}, {320, 200}));
  // Nothing but OpenWindow has run so far, so this one write comes from creation.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].window, window.Handle());
  EXPECT_EQ(writes[0].value, TRUE);

  ASSERT_TRUE(setting_.SetDword(1));
  // A message sent within the same thread is handled before the call returns, so the list can be
  // checked without a message loop.
  EXPECT_EQ(SendMessageW(window.Handle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0), 0);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[1].value, FALSE);
}

// Windows announces a new app theme to every top-level window by broadcast, as a setting
// change of the section "ImmersiveColorSet"; other sections leave the frame alone.
TEST_F(FrameThemeTest, FollowsTheAppThemeWhenTheSettingChangeIsBroadcast) {
  ASSERT_TRUE(setting_.SetDword(1));
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv theme broadcast", {10, 10}, {320, 200}));
  struct Case {
    const wchar_t* section;
    DWORD light;
    std::optional<BOOL> dark;
  };
  // The order matters: the first case leaves the frame dark, and the next two set the value to
  // light without announcing it properly. A window that reacted to them would record a FALSE,
  // which is due only in the last case.
  const Case cases[] = {
      {L"ImmersiveColorSet", 0, TRUE},
      {L"intl", 1, std::nullopt},
      {nullptr, 1, std::nullopt},
      {L"ImmersiveColorSet", 1, FALSE},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(setting_.SetDword(c.light));
    writes.clear();
    DWORD_PTR ignored = 0;
    // The broadcast also reaches windows of other programs; the abort flag and the 5000 ms limit
    // keep one that hangs from blocking the test.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(c.section), SMTO_ABORTIFHUNG,
                        5000, &ignored);
    const char* name = c.section == nullptr ? "no section" : "section";
    if (!c.dark) {
      EXPECT_TRUE(writes.empty()) << name;
      continue;
    }
    ASSERT_EQ(writes.size(), 1u) << name;
    EXPECT_EQ(writes[0].window, window.Handle());
    EXPECT_EQ(writes[0].value, *c.dark);
  }
}

}  // namespace
}  // namespace kv::host
