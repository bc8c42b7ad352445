// Dynamic colour: the registry's ABGR accent turned into ARGB, read from the prefix.
#include <gtest/gtest.h>
#include <windows.h>
// dwmapi.h needs the types windows.h declares.
#include <dwmapi.h>

#include <optional>

#include "extensions/accent/accent_colour.h"
#include "tests/host/registry_value_guard.h"

namespace kv::extensions {
namespace {

TEST(AccentColour, SwapsRedAndBlue) {
  static_assert(ArgbFromAbgr(0xFF2823D9u) == 0xFFD92328u);
  static_assert(ArgbFromAbgr(0x00000000u) == 0x00000000u);
  static_assert(ArgbFromAbgr(0x80FF0000u) == 0x800000FFu);
  static_assert(ArgbFromAbgr(0x12345678u) == 0x12785634u);
}

constexpr wchar_t kDwmKey[] = L"Software\\Microsoft\\Windows\\DWM";

// Writes AccentColor for one test and puts back what was there.
class AccentRegistryTest : public ::testing::Test {
 protected:
  static void Write(DWORD abgr) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kDwmKey, L"AccentColor", REG_DWORD, &abgr, sizeof(abgr)),
              ERROR_SUCCESS);
  }

  host::test::RegistryValueGuard saved_{kDwmKey, L"AccentColor"};
};

TEST_F(AccentRegistryTest, ReadsTheUsersAccent) {
  Write(0xFF2823D9);
  EXPECT_EQ(SystemAccentColour(), 0xFFD92328u);
}

TEST_F(AccentRegistryTest, WithoutTheValueFallsBackToTheFrameColour) {
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kDwmKey, L"AccentColor");
  DWORD argb = 0;
  BOOL opaque = FALSE;
  const bool dwm_answers = SUCCEEDED(DwmGetColorizationColor(&argb, &opaque));
  const std::optional<std::uint32_t> accent = SystemAccentColour();
  if (dwm_answers) {
    EXPECT_EQ(accent, argb);
  } else {
    EXPECT_FALSE(accent);
  }
}

}  // namespace
}  // namespace kv::extensions
