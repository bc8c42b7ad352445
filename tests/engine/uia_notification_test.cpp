// A new announcement (a snack bar) is read out through UiaRaiseNotificationEvent, which only
// Windows 10 1709 and later have: taken through the seam that receives the lookup's result.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engine/accessibility/uia_events.h"

namespace kv::win32 {
namespace {

struct Raised {
  IRawElementProviderSimple* element;
  int kind;
  int processing;
  std::wstring text;
  std::wstring activity;
};
std::vector<Raised> raised;

HRESULT WINAPI RecordNotification(IRawElementProviderSimple* element, int kind, int processing, BSTR text,
                                  BSTR activity) {
  raised.push_back({element, kind, processing, std::wstring(text, SysStringLen(text)),
                    std::wstring(activity, SysStringLen(activity))});
  return S_OK;
}

TEST(UiaNotification, ReadOutWhereTheSystemHasItAndSkippedWhereNot) {
  auto* const element = reinterpret_cast<IRawElementProviderSimple*>(0x1000);  // never called
  raised.clear();
  Announce(nullptr, element, L"Не удалось открыть сайт", L"snack-bar");
  EXPECT_TRUE(raised.empty());

  Announce(&RecordNotification, element, L"Не удалось открыть сайт", L"snack-bar");
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].element, element);
  EXPECT_EQ(raised[0].kind, 3);        // NotificationKind_ActionAborted
  EXPECT_EQ(raised[0].processing, 1);  // NotificationProcessing_ImportantMostRecent
  EXPECT_EQ(raised[0].text, L"Не удалось открыть сайт");
  EXPECT_EQ(raised[0].activity, L"snack-bar");
}

}  // namespace
}  // namespace kv::win32
