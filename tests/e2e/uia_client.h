#pragma once
// The flat UI Automation client functions the end-to-end tests read the program with (the
// object-based client is not available under Wine 8), declared as documented: MinGW-w64's
// uiautomationcoreapi.h does not compile as C++. Imported through the import library the
// build makes from uiautomationcore.def.
#include <windows.h>
#include <ole2.h>
#include <uiautomationcore.h>

namespace kv::e2e::uia {

DECLARE_HANDLE(HUIANODE);

enum ConditionType : int { ConditionType_True = 0 };
enum TreeScope : int { TreeScope_Element = 1 };
enum AutomationElementMode : int { AutomationElementMode_Full = 1 };

struct UiaCondition {
  ConditionType type;
};

struct UiaCacheRequest {
  UiaCondition* viewCondition;
  TreeScope scope;
  PROPERTYID* properties;
  int propertyCount;
  PATTERNID* patterns;
  int patternCount;
  AutomationElementMode mode;
};

inline constexpr PROPERTYID kControlTypeProperty = 30003;
inline constexpr PROPERTYID kNameProperty = 30005;
inline constexpr PROPERTYID kHasKeyboardFocusProperty = 30008;
inline constexpr PROPERTYID kIsKeyboardFocusableProperty = 30009;
inline constexpr PROPERTYID kAutomationIdProperty = 30011;
inline constexpr PROPERTYID kHelpTextProperty = 30013;
inline constexpr PROPERTYID kHeadingLevelProperty = 30173;
inline constexpr int kHeadingLevelNone = 80050;  // a heading of level N reads 80050 + N

inline constexpr int kButton = 50000;
inline constexpr int kImage = 50006;
inline constexpr int kTab = 50018;
inline constexpr int kTabItem = 50019;
inline constexpr int kText = 50020;
inline constexpr int kDocument = 50030;
inline constexpr int kWindow = 50032;
inline constexpr int kPane = 50033;

extern "C" {
HRESULT WINAPI UiaNodeFromHandle(HWND window, HUIANODE* node);
HRESULT WINAPI UiaNavigate(HUIANODE node, NavigateDirection direction, UiaCondition* condition, UiaCacheRequest* request,
                           SAFEARRAY** requestedData, BSTR* treeStructure);
HRESULT WINAPI UiaGetPropertyValue(HUIANODE node, PROPERTYID property, VARIANT* value);
HRESULT WINAPI UiaHUiaNodeFromVariant(VARIANT* in, HUIANODE* node);
BOOL WINAPI UiaNodeRelease(HUIANODE node);
}

}  // namespace kv::e2e::uia
