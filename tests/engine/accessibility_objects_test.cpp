// The view's accessibility objects in this process, over a small published tree: MSAA and
// UI Automation navigation, properties and patterns, boxes in physical pixels at 96 and
// 144 DPI, actions from another thread carried out on the window's thread, and objects
// that outlive their window.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/accessibility/msaa_element.h"
#include "engine/accessibility/uia_element.h"
#include "engine/accessibility/view_accessibility.h"
#include "message_pump.h"

namespace kv::win32 {
namespace {

struct Released {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <typename T>
using Ref = std::unique_ptr<T, Released>;

constexpr uint32_t Bit(int action) { return 1u << action; }

// root 1 ─ tab list 2 ─ tab 3 (selected), tab 4
//        ├ scroll area 5 (offset 10 of 100) ─ button 6 (focused), disabled button 9
//        └ dialog 7 ─ text 8
std::vector<KvAppSemanticsNode> Tree() {
  const uint32_t tab = Bit(KV_APP_ACTION_SELECT) | Bit(KV_APP_ACTION_FOCUS);
  std::vector<KvAppSemanticsNode> nodes = {
      {1, 0, KV_APP_ROLE_PANE, 0, 0, 0, 0, 200, 100, 0, 0, 0, "Window", "", "pane"},
      {2, 1, KV_APP_ROLE_TAB_LIST, 0, 0, 0, 80, 200, 20, 0, 0, 0, "", "", "pane/tab-list0"},
      {3, 2, KV_APP_ROLE_TAB, KV_APP_STATE_FOCUSABLE | KV_APP_STATE_SELECTED, tab, 0, 80, 100, 20, 0, 0, 0, "Home", "",
       "pane/tab-list0/tab0"},
      {4, 2, KV_APP_ROLE_TAB, KV_APP_STATE_FOCUSABLE, tab, 100, 80, 100, 20, 0, 0, 0, "Places", "", "pane/tab-list0/tab1"},
      {5, 1, KV_APP_ROLE_SCROLL_AREA, 0, Bit(KV_APP_ACTION_SCROLL_TO), 0, 0, 200, 80, 10, 100, 80, "", "",
       "pane/scroll-area0"},
      {6, 5, KV_APP_ROLE_BUTTON, KV_APP_STATE_FOCUSABLE | KV_APP_STATE_FOCUSED,
       Bit(KV_APP_ACTION_PRESS) | Bit(KV_APP_ACTION_FOCUS) | Bit(KV_APP_ACTION_SCROLL_INTO_VIEW), 10.25f, 20, 30, 15, 0, 0,
       0, "Go", "", "pane/scroll-area0/button0"},
      {9, 5, KV_APP_ROLE_BUTTON, KV_APP_STATE_DISABLED, Bit(KV_APP_ACTION_SCROLL_INTO_VIEW), 10, 40, 30, 15, 0, 0, 0,
       "Later", "", "pane/scroll-area0/button1"},
      {7, 1, KV_APP_ROLE_DIALOG, KV_APP_STATE_MODAL, Bit(KV_APP_ACTION_DISMISS), 50, 20, 100, 50, 0, 0, 0, "Note", "",
       "pane/dialog0"},
      {8, 7, KV_APP_ROLE_TEXT, 0, 0, 60, 30, 80, 20, 0, 0, 0, "Ready", "", "pane/dialog0/text0"},
  };
  return nodes;
}

// The window the objects belong to; it carries queued actions out as the view does.
class ObjectsWindow {
 public:
  ObjectsWindow() {
    WNDCLASSW type{};
    type.lpfnWndProc = &Procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = L"KvAccessibilityObjectsTest";
    RegisterClassW(&type);
    window = CreateWindowExW(0, type.lpszClassName, L"", WS_POPUP, 300, 200, 400, 300, nullptr, nullptr,
                             type.hInstance, nullptr);
    view = std::make_shared<ViewAccessibility>(window);
    current = this;
  }
  ~ObjectsWindow() {
    current = nullptr;
    view->Disconnect();
    DestroyWindow(window);
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == ViewAccessibility::kActionMessage && current) {
      for (const auto& request : current->view->TakeRequests()) {
        current->carried.push_back({request.id, request.action, request.argument});
        current->threads.push_back(GetCurrentThreadId());
      }
      return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  static inline ObjectsWindow* current = nullptr;
  HWND window = nullptr;
  std::shared_ptr<ViewAccessibility> view;
  std::vector<AccessibilityRequest> carried;
  std::vector<DWORD> threads;
};

class AccessibilityObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    const auto nodes = Tree();
    host.view->Publish(nodes.data(), nodes.size());
  }
  void TearDown() override { CoUninitialize(); }

  Ref<IRawElementProviderFragment> Uia(uint32_t id) {
    auto* element = new UiaElement(host.view, id);
    IRawElementProviderFragment* fragment = element;
    return Ref<IRawElementProviderFragment>(fragment);
  }
  Ref<IAccessible> Msaa(uint32_t id) { return Ref<IAccessible>(new MsaaElement(host.view, id)); }

  static int RuntimeIdOf(IRawElementProviderFragment* element) {
    SAFEARRAY* id = nullptr;
    if (FAILED(element->GetRuntimeId(&id)) || id == nullptr) return 0;
    LONG at = 1;
    int part = 0;
    SafeArrayGetElement(id, &at, &part);
    SafeArrayDestroy(id);
    return part;
  }

  // The node a navigation from `from` reaches (0: none).
  static int Step(IRawElementProviderFragment* from, NavigateDirection direction) {
    IRawElementProviderFragment* to = nullptr;
    if (FAILED(from->Navigate(direction, &to)) || to == nullptr) return 0;
    const int id = RuntimeIdOf(to);
    to->Release();
    return id == 0 ? 1 : id;  // the root has the host's id
  }

  static VARIANT Property(IRawElementProviderFragment* element, PROPERTYID property) {
    Ref<IRawElementProviderSimple> simple;
    IRawElementProviderSimple* raw = nullptr;
    element->QueryInterface(__uuidof(IRawElementProviderSimple), reinterpret_cast<void**>(&raw));
    simple.reset(raw);
    VARIANT value;
    VariantInit(&value);
    EXPECT_EQ(simple->GetPropertyValue(property, &value), S_OK);
    return value;
  }

  static std::wstring Name(IRawElementProviderFragment* element) {
    VARIANT value = Property(element, uia::kNameProperty);
    std::wstring name = value.vt == VT_BSTR ? value.bstrVal : L"";
    VariantClear(&value);
    return name;
  }

  template <typename Pattern>
  static Ref<Pattern> PatternOf(IRawElementProviderFragment* element, PATTERNID id) {
    IRawElementProviderSimple* simple = nullptr;
    element->QueryInterface(__uuidof(IRawElementProviderSimple), reinterpret_cast<void**>(&simple));
    IUnknown* provider = nullptr;
    EXPECT_EQ(simple->GetPatternProvider(id, &provider), S_OK);
    simple->Release();
    if (provider == nullptr) return nullptr;
    Pattern* pattern = nullptr;
    provider->QueryInterface(__uuidof(Pattern), reinterpret_cast<void**>(&pattern));
    provider->Release();
    return Ref<Pattern>(pattern);
  }

  ObjectsWindow host;
};

TEST_F(AccessibilityObjects, FragmentsNavigateTheTreeInOrder) {
  auto root = Uia(0);
  EXPECT_EQ(Step(root.get(), NavigateDirection_Parent), 0) << "the host window is the root's parent";
  EXPECT_EQ(Step(root.get(), NavigateDirection_FirstChild), 2);
  EXPECT_EQ(Step(root.get(), NavigateDirection_LastChild), 7);
  EXPECT_EQ(Step(Uia(2).get(), NavigateDirection_NextSibling), 5);
  EXPECT_EQ(Step(Uia(5).get(), NavigateDirection_PreviousSibling), 2);
  EXPECT_EQ(Step(Uia(7).get(), NavigateDirection_NextSibling), 0);
  EXPECT_EQ(Step(Uia(3).get(), NavigateDirection_Parent), 2);
  EXPECT_EQ(Step(Uia(2).get(), NavigateDirection_Parent), 1);
  EXPECT_EQ(Step(Uia(8).get(), NavigateDirection_FirstChild), 0);

  IRawElementProviderFragmentRoot* fragmentRoot = nullptr;
  ASSERT_EQ(Uia(8)->get_FragmentRoot(&fragmentRoot), S_OK);
  IRawElementProviderFragment* focused = nullptr;
  ASSERT_EQ(fragmentRoot->GetFocus(&focused), S_OK);
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(RuntimeIdOf(focused), 6);
  focused->Release();
  fragmentRoot->Release();
}

TEST_F(AccessibilityObjects, PropertiesSayWhatEachNodeIs) {
  struct Case {
    uint32_t id;
    CONTROLTYPEID type;
    const wchar_t* name;
    bool focusable, focused, enabled;
  };
  for (const Case& c : {Case{2, uia::kTabControlType, L"", false, false, true},
                        Case{3, uia::kTabItemControlType, L"Home", true, false, true},
                        Case{5, uia::kPaneControlType, L"", false, false, true},
                        Case{6, uia::kButtonControlType, L"Go", true, true, true},
                        Case{9, uia::kButtonControlType, L"Later", false, false, false},
                        Case{7, uia::kWindowControlType, L"Note", false, false, true},
                        Case{8, uia::kTextControlType, L"Ready", false, false, true}}) {
    auto element = Uia(c.id);
    EXPECT_EQ(Property(element.get(), uia::kControlTypeProperty).lVal, c.type) << c.id;
    EXPECT_EQ(Name(element.get()), c.name) << c.id;
    EXPECT_EQ(Property(element.get(), uia::kIsKeyboardFocusableProperty).boolVal == VARIANT_TRUE, c.focusable) << c.id;
    EXPECT_EQ(Property(element.get(), uia::kHasKeyboardFocusProperty).boolVal == VARIANT_TRUE, c.focused) << c.id;
    EXPECT_EQ(Property(element.get(), uia::kIsEnabledProperty).boolVal == VARIANT_TRUE, c.enabled) << c.id;
  }
  VARIANT id = Property(Uia(3).get(), uia::kAutomationIdProperty);
  EXPECT_EQ(std::wstring(id.bstrVal), L"pane/tab-list0/tab0");
  VariantClear(&id);
  EXPECT_EQ(Property(Uia(7).get(), uia::kIsDialogProperty).boolVal, VARIANT_TRUE);
}

TEST_F(AccessibilityObjects, BoxesArePhysicalScreenPixelsCoveringTheNode) {
  POINT origin{0, 0};
  ClientToScreen(host.window, &origin);
  // Logical (10.25, 20) 30 × 15: every physical pixel it touches, at 96 and 144 DPI.
  struct Case {
    float scale;
    RECT expected;
  };
  for (const Case& c : {Case{1.0f, {10, 20, 41, 35}}, Case{1.5f, {15, 30, 61, 53}}}) {
    host.view->SetScale(c.scale);
    UiaRect box{};
    ASSERT_EQ(Uia(6)->get_BoundingRectangle(&box), S_OK);
    EXPECT_EQ(box.left, origin.x + c.expected.left) << c.scale;
    EXPECT_EQ(box.top, origin.y + c.expected.top) << c.scale;
    EXPECT_EQ(box.width, c.expected.right - c.expected.left) << c.scale;
    EXPECT_EQ(box.height, c.expected.bottom - c.expected.top) << c.scale;

    long left = 0, top = 0, width = 0, height = 0;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    ASSERT_EQ(Msaa(6)->accLocation(&left, &top, &width, &height, self), S_OK);
    EXPECT_EQ((std::vector<long>{left, top, width, height}),
              (std::vector<long>{long(box.left), long(box.top), long(box.width), long(box.height)}));

    // A point inside the button finds it, from the root.
    IRawElementProviderFragmentRoot* root = nullptr;
    Uia(0)->QueryInterface(__uuidof(IRawElementProviderFragmentRoot), reinterpret_cast<void**>(&root));
    ASSERT_NE(root, nullptr);
    IRawElementProviderFragment* hit = nullptr;
    ASSERT_EQ(root->ElementProviderFromPoint(box.left + 2, box.top + 2, &hit), S_OK);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(RuntimeIdOf(hit), 6);
    hit->Release();
    root->Release();
  }
}

TEST_F(AccessibilityObjects, EachNodeOffersItsPatternsOnly) {
  EXPECT_NE(PatternOf<IInvokeProvider>(Uia(6).get(), uia::kInvokePattern), nullptr);
  EXPECT_NE(PatternOf<IScrollItemProvider>(Uia(6).get(), uia::kScrollItemPattern), nullptr);
  EXPECT_EQ(PatternOf<ISelectionItemProvider>(Uia(6).get(), uia::kSelectionItemPattern), nullptr);
  EXPECT_EQ(PatternOf<IInvokeProvider>(Uia(8).get(), uia::kInvokePattern), nullptr);
  EXPECT_EQ(PatternOf<IInvokeProvider>(Uia(3).get(), uia::kInvokePattern), nullptr) << "tabs are selected";

  auto tab = PatternOf<ISelectionItemProvider>(Uia(4).get(), uia::kSelectionItemPattern);
  ASSERT_NE(tab, nullptr);
  BOOL selected = TRUE;
  EXPECT_EQ(tab->get_IsSelected(&selected), S_OK);
  EXPECT_FALSE(selected);

  auto list = PatternOf<ISelectionProvider>(Uia(2).get(), uia::kSelectionPattern);
  ASSERT_NE(list, nullptr);
  SAFEARRAY* chosen = nullptr;
  ASSERT_EQ(list->GetSelection(&chosen), S_OK);
  LONG last = -1;
  SafeArrayGetUBound(chosen, 1, &last);
  ASSERT_EQ(last, 0) << "one selected tab";
  LONG at = 0;
  IUnknown* item = nullptr;
  SafeArrayGetElement(chosen, &at, &item);
  IRawElementProviderFragment* fragment = nullptr;
  item->QueryInterface(__uuidof(IRawElementProviderFragment), reinterpret_cast<void**>(&fragment));
  EXPECT_EQ(RuntimeIdOf(fragment), 3);
  fragment->Release();
  item->Release();
  SafeArrayDestroy(chosen);

  auto scroll = PatternOf<IScrollProvider>(Uia(5).get(), uia::kScrollPattern);
  ASSERT_NE(scroll, nullptr);
  double percent = 0, view = 0;
  BOOL vertical = FALSE, horizontal = TRUE;
  scroll->get_VerticalScrollPercent(&percent);
  scroll->get_VerticalViewSize(&view);
  scroll->get_VerticallyScrollable(&vertical);
  scroll->get_HorizontallyScrollable(&horizontal);
  EXPECT_DOUBLE_EQ(percent, 10.0);
  EXPECT_NEAR(view, 100.0 * 80 / 180, 1e-9);
  EXPECT_TRUE(vertical);
  EXPECT_FALSE(horizontal);

  auto dialog = PatternOf<IWindowProvider>(Uia(7).get(), uia::kWindowPattern);
  ASSERT_NE(dialog, nullptr);
  BOOL modal = FALSE;
  dialog->get_IsModal(&modal);
  EXPECT_TRUE(modal);
}

TEST_F(AccessibilityObjects, ActionsFromAnotherThreadAreCarriedOutOnTheWindowsThread) {
  auto button = PatternOf<IInvokeProvider>(Uia(6).get(), uia::kInvokePattern);
  auto tab = PatternOf<ISelectionItemProvider>(Uia(4).get(), uia::kSelectionItemPattern);
  auto scroll = PatternOf<IScrollProvider>(Uia(5).get(), uia::kScrollPattern);
  auto disabled = Uia(9);
  HRESULT results[5] = {};
  std::thread client([&] {
    results[0] = button->Invoke();
    results[1] = tab->Select();
    results[2] = scroll->SetScrollPercent(uia::kNoScroll, 50);
    results[3] = scroll->Scroll(int(uia::ScrollAmount::NoAmount), int(uia::ScrollAmount::LargeIncrement));
    results[4] = disabled->SetFocus();
  });
  client.join();
  EXPECT_EQ(results[0], S_OK);
  EXPECT_EQ(results[1], S_OK);
  EXPECT_EQ(results[2], S_OK);
  EXPECT_EQ(results[3], S_OK);
  EXPECT_EQ(results[4], uia::kElementNotEnabled);
  EXPECT_TRUE(host.carried.empty()) << "nothing runs on the client's thread";

  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  EXPECT_EQ(Msaa(7)->accDoDefaultAction(self), DISP_E_MEMBERNOTFOUND) << "a dialog has no default action";
  EXPECT_EQ(Msaa(3)->accDoDefaultAction(self), S_OK);

  ASSERT_TRUE(test::PumpUntil([&] { return host.carried.size() >= 5; }, 5000));
  const std::vector<std::pair<uint32_t, int>> expected = {{6, KV_APP_ACTION_PRESS},
                                                          {4, KV_APP_ACTION_SELECT},
                                                          {5, KV_APP_ACTION_SCROLL_TO},
                                                          {5, KV_APP_ACTION_SCROLL_TO},
                                                          {3, KV_APP_ACTION_SELECT}};
  ASSERT_EQ(host.carried.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(host.carried[i].id, expected[i].first) << i;
    EXPECT_EQ(host.carried[i].action, expected[i].second) << i;
    EXPECT_EQ(host.threads[i], GetCurrentThreadId()) << i;
  }
  EXPECT_FLOAT_EQ(host.carried[2].argument, 50) << "half of the 100 pixels it can scroll";
  EXPECT_FLOAT_EQ(host.carried[3].argument, 10 + 80 * 0.875f) << "most of a page on from the offset";
}

TEST_F(AccessibilityObjects, MsaaReadsChildrenByEnumerationAndNodesByTheirIds) {
  auto root = Msaa(0);
  long count = 0;
  ASSERT_EQ(root->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 3);
  IEnumVARIANT* children = nullptr;
  ASSERT_EQ(root->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&children)), S_OK);
  VARIANT items[4];
  ULONG fetched = 0;
  EXPECT_EQ(children->Next(4, items, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 3u);
  std::vector<long> roles;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  for (ULONG i = 0; i < fetched; ++i) {
    ASSERT_EQ(items[i].vt, VT_DISPATCH);
    IAccessible* child = nullptr;
    items[i].pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child));
    VARIANT role;
    child->get_accRole(self, &role);
    roles.push_back(role.lVal);
    child->Release();
    VariantClear(&items[i]);
  }
  children->Release();
  EXPECT_EQ(roles, (std::vector<long>{ROLE_SYSTEM_PAGETABLIST, ROLE_SYSTEM_PANE, ROLE_SYSTEM_DIALOG}));

  // A focus event names the node by its id; the root hands out any node below it.
  VARIANT button{};
  button.vt = VT_I4;
  button.lVal = 6;
  BSTR name = nullptr;
  ASSERT_EQ(root->get_accName(button, &name), S_OK);
  EXPECT_EQ(std::wstring(name), L"Go");
  SysFreeString(name);
  VARIANT state;
  ASSERT_EQ(root->get_accState(button, &state), S_OK);
  EXPECT_EQ(state.lVal & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE), STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE);
  VARIANT outside{};
  outside.vt = VT_I4;
  outside.lVal = 3;
  EXPECT_EQ(Msaa(7)->get_accName(outside, &name), E_INVALIDARG) << "not below the dialog";
  VARIANT focus;
  ASSERT_EQ(root->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.vt, VT_DISPATCH);
  VariantClear(&focus);
}

TEST_F(AccessibilityObjects, ObjectsOfAGoneNodeOrWindowSayNotAvailable) {
  auto button = Uia(6);
  auto msaa = Msaa(6);
  const std::vector<KvAppSemanticsNode> all = Tree();
  const std::vector<KvAppSemanticsNode> smaller(all.begin(), all.begin() + 2);
  host.view->Publish(smaller.data(), smaller.size());
  UiaRect box{};
  EXPECT_EQ(button->get_BoundingRectangle(&box), uia::kElementNotAvailable);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  EXPECT_EQ(msaa->accDoDefaultAction(self), CO_E_OBJNOTCONNECTED);

  auto root = Uia(0);
  host.view->Disconnect();
  IRawElementProviderFragment* first = nullptr;
  EXPECT_EQ(root->Navigate(NavigateDirection_FirstChild, &first), uia::kElementNotAvailable);
  EXPECT_EQ(first, nullptr);
}

TEST(SemanticsSnapshot, LeavesOutNodesWithoutAnEarlierParentAndRepeatedIds) {
  const std::vector<KvAppSemanticsNode> nodes = {
      {1, 0, KV_APP_ROLE_PANE, 0, 0, 0, 0, 10, 10, 0, 0, 0, "root", "", ""},
      {2, 9, KV_APP_ROLE_TEXT, 0, 0, 0, 0, 1, 1, 0, 0, 0, "orphan", "", ""},
      {3, 1, KV_APP_ROLE_TEXT, 0, 0, 0, 0, 1, 1, 0, 0, 0, "kept", "", ""},
      {3, 1, KV_APP_ROLE_TEXT, 0, 0, 0, 0, 1, 1, 0, 0, 0, "again", "", ""},
      {0, 1, KV_APP_ROLE_TEXT, 0, 0, 0, 0, 1, 1, 0, 0, 0, "no id", "", ""},
      {4, 3, KV_APP_ROLE_TEXT, 0, 0, 0, 0, 1, 1, 0, 0, 0, "\xD0\x9F\xFF", "", ""},
  };
  const auto tree = SemanticsSnapshot::From(nodes.data(), nodes.size());
  ASSERT_EQ(tree->nodes().size(), 3u);
  EXPECT_EQ(tree->root()->children, (std::vector<uint32_t>{3}));
  EXPECT_EQ(tree->Find(3)->name, L"kept");
  EXPECT_EQ(tree->Find(4)->name, L"П\xFFFD") << "invalid UTF-8 is replaced";
  EXPECT_EQ(tree->Find(2), nullptr);
}

}  // namespace
}  // namespace kv::win32
