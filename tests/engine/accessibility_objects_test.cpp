// The view's accessibility objects in this process, over a small published tree: MSAA and
// UI Automation navigation, properties and patterns, boxes in physical pixels at 96 and
// 144 DPI, actions from another thread carried out on the window's thread, objects that
// outlive their window, a fixed set of interfaces per object, and walks that leave no
// object or tree behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/accessibility/msaa_element.h"
#include "engine/accessibility/uia_element.h"
#include "accessibility_fixture.h"
#include "engine/accessibility/view_accessibility.h"
#include "message_pump.h"

namespace kv::win32 {
namespace {

using test::Bit;
using test::Published;

struct Released {
  void operator()(IUnknown* object) const { object->Release(); }
};
// Takes over a reference that the caller already owns, without an AddRef, and releases it once at
// the end of its scope. A null pointer is never passed to the deleter.
template <typename T>
using Ref = std::unique_ptr<T, Released>;

// root 1 ─ tab list 2 ─ tab 3 (selected), tab 4
//        ├ scroll area 5 (offset 10 of 100) ─ button 6 (focused), disabled button 9
//        └ dialog 7 (described) ─ heading 10, text 8
std::vector<Published> Tree() {
  // Tabs are given select and not press, so they offer the selection item pattern and no invoke
  // pattern.
  const uint32_t tab = Bit(KV_APP_ACTION_SELECT) | Bit(KV_APP_ACTION_FOCUS);
  // Sibling order is the order in this list, so the root's children are 2, 5 and 7 whatever lies
  // between them. Parents must precede children, and one test publishes just the first two
  // entries, counting on them being the root and the tab list.
  return {
      Published(1, 0, KV_APP_ROLE_PANE, "Window").Box(0, 0, 200, 100).AutomationId("pane"),
      Published(2, 1, KV_APP_ROLE_TAB_LIST, "Sections").Box(0, 80, 200, 20).AutomationId("tabs"),
      Published(3, 2, KV_APP_ROLE_TAB, "Home")
          .States(KV_APP_STATE_FOCUSABLE | KV_APP_STATE_SELECTED)
          .Actions(tab)
          .Box(0, 80, 100, 20)
          .AutomationId("tabs/tab0"),
      Published(4, 2, KV_APP_ROLE_TAB, "Places").States(KV_APP_STATE_FOCUSABLE).Actions(tab).Box(100, 80, 100, 20),
      Published(5, 1, KV_APP_ROLE_SCROLL_AREA, "").Actions(Bit(KV_APP_ACTION_SCROLL_TO)).Box(0, 0, 200, 80).Scrolled(10, 100, 80),
      Published(6, 5, KV_APP_ROLE_BUTTON, "Go")
          .States(KV_APP_STATE_FOCUSABLE | KV_APP_STATE_FOCUSED)
          .Actions(Bit(KV_APP_ACTION_PRESS) | Bit(KV_APP_ACTION_FOCUS) | Bit(KV_APP_ACTION_SCROLL_INTO_VIEW))
          .Box(10.25f, 20, 30, 15)
          .Description("Opens the site"),
      Published(9, 5, KV_APP_ROLE_BUTTON, "Later")
          .States(KV_APP_STATE_DISABLED)
          .Actions(Bit(KV_APP_ACTION_SCROLL_INTO_VIEW))
          .Box(10, 40, 30, 15),
      Published(7, 1, KV_APP_ROLE_DIALOG, "Note")
          .States(KV_APP_STATE_MODAL)
          .Actions(Bit(KV_APP_ACTION_DISMISS))
          .Box(50, 20, 100, 50)
          .Description("Ready"),
      Published(10, 7, KV_APP_ROLE_TEXT, "Note").Box(60, 22, 80, 8).Heading(2),
      Published(8, 7, KV_APP_ROLE_TEXT, "Ready").Box(60, 30, 80, 20),
  };
}

// Gives each test its own window with the tree above already published, and helpers that turn raw
// COM calls into values to compare. References held in a test's body are released before TearDown
// leaves the apartment.
class AccessibilityObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    test::Publish(*host.view, Tree());
  }
  void TearDown() override { CoUninitialize(); }

  // Id 0 asks for the root without naming its node. The Ref takes over the reference the element
  // is created with, so no AddRef is needed.
  Ref<IRawElementProviderFragment> Uia(uint32_t id) {
    auto* element = new UiaElement(host.view, id);
    IRawElementProviderFragment* fragment = element;
    return Ref<IRawElementProviderFragment>(fragment);
  }
  Ref<IAccessible> Msaa(uint32_t id) { return Ref<IAccessible>(new MsaaElement(host.view, id)); }

  // Gives the node's id from index 1 of the runtime id, or 0 when there is none. The root is such
  // a case, so callers that can reach it must allow for 0.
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
    // Failure and a missing neighbour both count as 0, so an expected 0 does not tell the two
    // apart.
    if (FAILED(from->Navigate(direction, &to)) || to == nullptr) return 0;
    const int id = RuntimeIdOf(to);
    to->Release();
    return id == 0 ? 1 : id;  // the root has the host's id
  }

  // The caller owns the returned variant: a string has to be released with VariantClear, while
  // numbers and booleans can simply be read.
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
    // The text is copied before the variant is cleared, because bstrVal is freed with it. A value
    // that is no string reads as an empty name.
    std::wstring name = value.vt == VT_BSTR ? value.bstrVal : L"";
    VariantClear(&value);
    return name;
  }

  // A pattern that the node does not offer is a success with a null provider, not an error, and
  // comes back as a null Ref. The reference from GetPatternProvider is dropped once the typed
  // interface has its own.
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

  test::AccessibilityWindow host;
};

// Walks the published tree by single steps and compares the ids reached. The root reads as 1 when
// it is reached from below, and 0 means there is no neighbour in that direction.
TEST_F(AccessibilityObjects, FragmentsNavigateTheTreeInOrder) {
  auto root = Uia(0);
  EXPECT_EQ(Step(root.get(), NavigateDirection_Parent), 0) << "the host window is the root's parent";
  EXPECT_EQ(Step(root.get(), NavigateDirection_FirstChild), 2);
  // The last child is 7, although nodes 10 and 8 come later in the list: they belong to the
  // dialog.
  EXPECT_EQ(Step(root.get(), NavigateDirection_LastChild), 7);
  EXPECT_EQ(Step(Uia(2).get(), NavigateDirection_NextSibling), 5);
  EXPECT_EQ(Step(Uia(5).get(), NavigateDirection_PreviousSibling), 2);
  EXPECT_EQ(Step(Uia(7).get(), NavigateDirection_NextSibling), 0);
  EXPECT_EQ(Step(Uia(3).get(), NavigateDirection_Parent), 2);
  EXPECT_EQ(Step(Uia(2).get(), NavigateDirection_Parent), 1);
  EXPECT_EQ(Step(Uia(8).get(), NavigateDirection_FirstChild), 0);

  IRawElementProviderFragmentRoot* fragmentRoot = nullptr;
  // Any element leads to the fragment root, even text 8 inside the dialog, and the root then finds
  // the one node published with the focused state.
  ASSERT_EQ(Uia(8)->get_FragmentRoot(&fragmentRoot), S_OK);
  IRawElementProviderFragment* focused = nullptr;
  ASSERT_EQ(fragmentRoot->GetFocus(&focused), S_OK);
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(RuntimeIdOf(focused), 6);
  focused->Release();
  fragmentRoot->Release();
}

// Checks type, name and the three state properties for one node of each kind, then the properties
// that only some nodes carry. Scroll area 5 is expected to be a pane, as no scroll area type is
// used here.
TEST_F(AccessibilityObjects, PropertiesSayWhatEachNodeIs) {
  struct Case {
    uint32_t id;
    CONTROLTYPEID type;
    const wchar_t* name;
    bool focusable, focused, enabled;
  };
  for (const Case& c : {Case{2, uia::kTabControlType, L"Sections", false, false, true},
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
  // This property is a string, so unlike the booleans above it has to be cleared after it is
  // compared.
  VARIANT id = Property(Uia(3).get(), uia::kAutomationIdProperty);
  EXPECT_EQ(std::wstring(id.bstrVal), L"tabs/tab0");
  VariantClear(&id);
  EXPECT_EQ(Property(Uia(7).get(), uia::kIsDialogProperty).boolVal, VARIANT_TRUE);
  // Descriptions as help text, headings with their level, the rest no heading.
  for (const auto& [node, text] : {std::pair{6u, L"Opens the site"}, std::pair{7u, L"Ready"}}) {
    // Both properties are expected to hold the same description, so a client that reads either one
    // gets the text.
    for (PROPERTYID property : {uia::kHelpTextProperty, uia::kFullDescriptionProperty}) {
      VARIANT help = Property(Uia(node).get(), property);
      ASSERT_EQ(help.vt, VT_BSTR) << node;
      EXPECT_EQ(std::wstring(help.bstrVal), text) << node;
      VariantClear(&help);
    }
  }
  // The heading levels follow kHeadingLevelNone one by one, so level 2 is that constant plus 2. A
  // heading stays a text control, and plain text leaves the property empty instead of reporting a
  // level.
  EXPECT_EQ(Property(Uia(10).get(), uia::kHeadingLevelProperty).lVal, uia::kHeadingLevelNone + 2);
  EXPECT_EQ(Property(Uia(10).get(), uia::kControlTypeProperty).lVal, uia::kTextControlType);
  EXPECT_EQ(Property(Uia(8).get(), uia::kHeadingLevelProperty).vt, VT_EMPTY);
}

TEST_F(AccessibilityObjects, BoxesArePhysicalScreenPixelsCoveringTheNode) {
  POINT origin{0, 0};
  // Boxes are reported in screen coordinates while the tree is in client coordinates, so the
  // window's position is added to each expectation.
  ClientToScreen(host.window, &origin);
  // Logical (10.25, 20) 30 × 15: every physical pixel it touches, at 96 and 144 DPI.
  struct Case {
    float scale;
    RECT expected;
  };
  // Left and top round down, right and bottom round up. At 1.0 the button spans 10.25 to 40.25
  // across, giving 10 to 41. At 1.5 it spans 15.375 to 60.375 across and 30 to 52.5 down, giving
  // 15 to 61 and 30 to 53.
  for (const Case& c : {Case{1.0f, {10, 20, 41, 35}}, Case{1.5f, {15, 30, 61, 53}}}) {
    // The tree is not published again, so the new scale must apply to nodes that are already
    // there.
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
    // MSAA has to report the same rectangle as UI Automation, also as a corner with width and
    // height and not as right and bottom edges.
    ASSERT_EQ(Msaa(6)->accLocation(&left, &top, &width, &height, self), S_OK);
    EXPECT_EQ((std::vector<long>{left, top, width, height}),
              (std::vector<long>{long(box.left), long(box.top), long(box.width), long(box.height)}));

    // A point inside the button finds it, from the root.
    IRawElementProviderFragmentRoot* root = nullptr;
    Uia(0)->QueryInterface(__uuidof(IRawElementProviderFragmentRoot), reinterpret_cast<void**>(&root));
    ASSERT_NE(root, nullptr);
    IRawElementProviderFragment* hit = nullptr;
    // The point is in screen pixels. Two pixels in from the corner is inside the button at both
    // scales and left of the dialog, which starts at 50 logical pixels, so no other leaf competes
    // for it.
    ASSERT_EQ(root->ElementProviderFromPoint(box.left + 2, box.top + 2, &hit), S_OK);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(RuntimeIdOf(hit), 6);
    hit->Release();
    root->Release();
  }
}

// The patterns follow from the actions and the role of each node: button 6 can be pressed and
// scrolled into view, so it has those two, while text 8 has no actions and so no invoke pattern.
TEST_F(AccessibilityObjects, EachNodeOffersItsPatternsOnly) {
  EXPECT_NE(PatternOf<IInvokeProvider>(Uia(6).get(), uia::kInvokePattern), nullptr);
  EXPECT_NE(PatternOf<IScrollItemProvider>(Uia(6).get(), uia::kScrollItemPattern), nullptr);
  EXPECT_EQ(PatternOf<ISelectionItemProvider>(Uia(6).get(), uia::kSelectionItemPattern), nullptr);
  EXPECT_EQ(PatternOf<IInvokeProvider>(Uia(8).get(), uia::kInvokePattern), nullptr);
  EXPECT_EQ(PatternOf<IInvokeProvider>(Uia(3).get(), uia::kInvokePattern), nullptr) << "tabs are selected";

  // The element from Uia(4) is released at the end of this statement, so the pattern has to keep
  // what it needs alive by its own reference.
  auto tab = PatternOf<ISelectionItemProvider>(Uia(4).get(), uia::kSelectionItemPattern);
  ASSERT_NE(tab, nullptr);
  // Starts as the opposite of the expected answer, so a getter that leaves its argument untouched
  // fails the test. The scroll and modal flags below do the same.
  BOOL selected = TRUE;
  EXPECT_EQ(tab->get_IsSelected(&selected), S_OK);
  EXPECT_FALSE(selected);

  auto list = PatternOf<ISelectionProvider>(Uia(2).get(), uia::kSelectionPattern);
  ASSERT_NE(list, nullptr);
  SAFEARRAY* chosen = nullptr;
  ASSERT_EQ(list->GetSelection(&chosen), S_OK);
  LONG last = -1;
  // The upper bound is an index, so 0 means one entry. An empty selection would give -1, the value
  // last starts with.
  SafeArrayGetUBound(chosen, 1, &last);
  ASSERT_EQ(last, 0) << "one selected tab";
  LONG at = 0;
  IUnknown* item = nullptr;
  // SafeArrayGetElement adds a reference to the interface it copies out, so item is released
  // separately from the array.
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
  // The content is the 100 that can be scrolled plus the 80 in view, 180 in all, so the view shows
  // 80 / 180 of it, about 44.4 percent. The position is 10 of 100, hence 10 percent.
  EXPECT_NEAR(view, 100.0 * 80 / 180, 1e-9);
  EXPECT_TRUE(vertical);
  EXPECT_FALSE(horizontal);

  auto dialog = PatternOf<IWindowProvider>(Uia(7).get(), uia::kWindowPattern);
  ASSERT_NE(dialog, nullptr);
  BOOL modal = FALSE;
  dialog->get_IsModal(&modal);
  EXPECT_TRUE(modal);
}

// Calls from a client thread must return at once and leave the work to the window's thread. The
// patterns are fetched here first, and the thread then calls them directly through the raw
// pointers.
TEST_F(AccessibilityObjects, ActionsFromAnotherThreadAreCarriedOutOnTheWindowsThread) {
  auto button = PatternOf<IInvokeProvider>(Uia(6).get(), uia::kInvokePattern);
  auto tab = PatternOf<ISelectionItemProvider>(Uia(4).get(), uia::kSelectionItemPattern);
  auto scroll = PatternOf<IScrollProvider>(Uia(5).get(), uia::kScrollPattern);
  auto disabled = Uia(9);
  HRESULT results[5] = {};
  std::thread client([&] {
    results[0] = button->Invoke();
    results[1] = tab->Select();
    // The vertical 50 percent becomes an offset of 50 of the 100 that can be scrolled; kNoScroll
    // leaves the horizontal axis alone.
    results[2] = scroll->SetScrollPercent(uia::kNoScroll, 50);
    results[3] = scroll->Scroll(int(uia::ScrollAmount::NoAmount), int(uia::ScrollAmount::LargeIncrement));
    results[4] = disabled->SetFocus();
  });
  // This thread pumps no messages while it waits, so an action that waited for the window to carry
  // it out would deadlock here.
  client.join();
  EXPECT_EQ(results[0], S_OK);
  EXPECT_EQ(results[1], S_OK);
  EXPECT_EQ(results[2], S_OK);
  EXPECT_EQ(results[3], S_OK);
  // The disabled button refuses on the spot and queues nothing, which is why five requests are
  // expected below: four from the client thread and one from the MSAA call.
  EXPECT_EQ(results[4], uia::kElementNotEnabled);
  EXPECT_TRUE(host.carried.empty()) << "nothing runs on the client's thread";

  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  EXPECT_EQ(Msaa(7)->accDoDefaultAction(self), DISP_E_MEMBERNOTFOUND) << "a dialog has no default action";
  // Queued as well, although this call comes from the window's own thread, so it takes its place
  // after the client's four requests.
  EXPECT_EQ(Msaa(3)->accDoDefaultAction(self), S_OK);

  ASSERT_TRUE(test::PumpUntil([&] { return host.carried.size() >= 5; }, 5000));
  const std::vector<std::pair<uint32_t, int>> expected = {{6, KV_APP_ACTION_PRESS},
                                                          {4, KV_APP_ACTION_SELECT},
                                                          {5, KV_APP_ACTION_SCROLL_TO},
                                                          {5, KV_APP_ACTION_SCROLL_TO},
                                                          {3, KV_APP_ACTION_SELECT}};
  // The exact size matters: the wait above is satisfied by five or more, and the loop indexes
  // carried and threads by the expected entries.
  ASSERT_EQ(host.carried.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(host.carried[i].id, expected[i].first) << i;
    EXPECT_EQ(host.carried[i].action, expected[i].second) << i;
    EXPECT_EQ(host.threads[i], GetCurrentThreadId()) << i;
  }
  EXPECT_FLOAT_EQ(host.carried[2].argument, 50) << "half of the 100 pixels it can scroll";
  // That is 80. The earlier request for 50 does not count, because no new tree has been published
  // since and the offset is still the published 10.
  EXPECT_FLOAT_EQ(host.carried[3].argument, 10 + 80 * 0.875f) << "most of a page on from the offset";
}

TEST_F(AccessibilityObjects, MsaaReadsChildrenByEnumerationAndNodesByTheirIds) {
  auto root = Msaa(0);
  long count = 0;
  ASSERT_EQ(root->get_accChildCount(&count), S_OK);
  // Only direct children count: 2, 5 and 7. The tabs, the buttons and the dialog's texts belong to
  // their own parents.
  EXPECT_EQ(count, 3);
  IEnumVARIANT* children = nullptr;
  ASSERT_EQ(root->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&children)), S_OK);
  VARIANT items[4];
  ULONG fetched = 0;
  // Asking for four when there are three gives S_FALSE together with the three items, so the count
  // and not the result says how many variants to read and clear.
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
    // Each item holds a reference of its own to the child, besides the one from QueryInterface
    // that was just released.
    VariantClear(&items[i]);
  }
  children->Release();
  EXPECT_EQ(roles, (std::vector<long>{ROLE_SYSTEM_PAGETABLIST, ROLE_SYSTEM_PANE, ROLE_SYSTEM_DIALOG}));

  // A focus event names the node by its id; the root hands out any node below it.
  VARIANT button{};
  button.vt = VT_I4;
  // This is the id of the node, not a position among the children: the root has only three
  // children, and button 6 is below the scroll area.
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
  // Tab 3 exists in the tree, but an object answers only for nodes below it, and the tab belongs
  // to the tab list.
  EXPECT_EQ(Msaa(7)->get_accName(outside, &name), E_INVALIDARG) << "not below the dialog";
  VARIANT focus;
  ASSERT_EQ(root->get_accFocus(&focus), S_OK);
  // The focused child comes back as an object, so the variant holds a reference that VariantClear
  // gives up.
  EXPECT_EQ(focus.vt, VT_DISPATCH);
  VariantClear(&focus);

  // A heading's role is the text readers take for one; descriptions are read after names.
  VARIANT heading{};
  heading.vt = VT_I4;
  heading.lVal = 10;
  VARIANT role;
  // MSAA lets a role be a string in place of a number, so the level travels inside the role: level
  // 2 gives h2.
  ASSERT_EQ(root->get_accRole(heading, &role), S_OK);
  ASSERT_EQ(role.vt, VT_BSTR);
  EXPECT_EQ(std::wstring(role.bstrVal), L"h2");
  VariantClear(&role);
  for (const auto& [node, text] : {std::pair{6L, L"Opens the site"}, std::pair{7L, L"Ready"}}) {
    VARIANT which{};
    which.vt = VT_I4;
    which.lVal = node;
    BSTR description = nullptr;
    ASSERT_EQ(root->get_accDescription(which, &description), S_OK) << node;
    EXPECT_EQ(std::wstring(description), text);
    SysFreeString(description);
    BSTR shortcut = nullptr;
    EXPECT_EQ(root->get_accKeyboardShortcut(which, &shortcut), S_FALSE) << "no shortcut, whatever the description";
  }
}

// COM's rule: what an object answers to QueryInterface never changes, and every interface
// leads back to one IUnknown. Patterns are offered through GetPatternProvider instead, and a
// pattern's actions refuse what the node does not offer.
TEST_F(AccessibilityObjects, EachObjectAnswersAFixedSetOfInterfacesWhateverTheTree) {
  // Reports whether the interface is answered and gives the reference straight back, so the
  // questions do not change how long the object lives.
  const auto answers = [](IUnknown* object, REFIID riid) {
    IUnknown* got = nullptr;
    const HRESULT result = object->QueryInterface(riid, reinterpret_cast<void**>(&got));
    if (got) got->Release();
    return result == S_OK;
  };
  // The pointer is returned after its reference is released, so it serves for comparison only. The
  // caller's own reference keeps the object alive meanwhile.
  const auto identity = [](IUnknown* object) {
    IUnknown* unknown = nullptr;
    object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown));
    unknown->Release();
    return unknown;
  };
  const IID patterns[] = {__uuidof(IInvokeProvider),        __uuidof(ISelectionProvider),
                          __uuidof(ISelectionItemProvider), __uuidof(IScrollProvider),
                          __uuidof(IScrollItemProvider),    __uuidof(IWindowProvider)};
  auto text = Uia(8);
  auto root = Uia(0);
  IInvokeProvider* textInvoke = nullptr;
  // Node 8 offers no invoke pattern, yet its object still answers the interface. The refusal comes
  // from the call itself.
  ASSERT_EQ(text->QueryInterface(__uuidof(IInvokeProvider), reinterpret_cast<void**>(&textInvoke)), S_OK);
  EXPECT_EQ(textInvoke->Invoke(), uia::kInvalidOperation) << "a text is not pressed";
  EXPECT_EQ(identity(textInvoke), identity(text.get()));
  textInvoke->Release();

  const std::vector<Published> all = Tree();
  // The publish at the end of the first pass leaves only the root, so the second pass asks the
  // same questions of a text object whose node is gone and expects the same answers.
  for (const char* tree : {"with its node", "without it"}) {
    for (const IID& pattern : patterns) EXPECT_TRUE(answers(text.get(), pattern)) << tree;
    EXPECT_TRUE(answers(text.get(), __uuidof(IRawElementProviderFragment))) << tree;
    EXPECT_FALSE(answers(text.get(), __uuidof(IRawElementProviderFragmentRoot))) << tree;
    EXPECT_TRUE(answers(root.get(), __uuidof(IRawElementProviderFragmentRoot))) << tree;
    test::Publish(*host.view, {all.front()});
  }

  // Node 6 has left the tree by now as well, and its object is still expected to answer the three
  // MSAA interfaces.
  auto msaa = Msaa(6);
  for (const IID& riid : {IID_IDispatch, __uuidof(IAccessible), IID_IEnumVARIANT}) EXPECT_TRUE(answers(msaa.get(), riid));
  EXPECT_FALSE(answers(msaa.get(), __uuidof(IRawElementProviderSimple)));
}

// Each question for IEnumVARIANT gets a cursor of its own (a clone copies it), so clients,
// or threads of one, walking the same object never move each other's place.
TEST_F(AccessibilityObjects, EveryEnumeratorHasACursorOfItsOwn) {
  auto root = Msaa(0);
  const auto enumerator = [&] {
    IEnumVARIANT* children = nullptr;
    EXPECT_EQ(root->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&children)), S_OK);
    return Ref<IEnumVARIANT>(children);
  };
  // Returns the name of the next child and moves the cursor by one. The end reads as (none), to
  // keep it apart from the scroll area, whose name is empty.
  const auto nextName = [](IEnumVARIANT* children) {
    VARIANT item;
    ULONG fetched = 0;
    if (children->Next(1, &item, &fetched) != S_OK || fetched != 1) return std::wstring(L"(none)");
    IAccessible* child = nullptr;
    item.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child));
    // The item can be cleared before child is used, because QueryInterface gave child a reference
    // of its own.
    VariantClear(&item);
    BSTR name = nullptr;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    child->get_accName(self, &name);
    child->Release();
    std::wstring text = name ? name : L"";
    SysFreeString(name);
    return text;
  };
  auto first = enumerator();
  auto second = enumerator();
  EXPECT_EQ(nextName(first.get()), L"Sections");
  EXPECT_EQ(nextName(second.get()), L"Sections") << "the second starts at the start";
  EXPECT_EQ(nextName(first.get()), L"");  // the scroll area
  IEnumVARIANT* copy = nullptr;
  // The first cursor has passed two children, so the copy is next at the third, Note. Reading it
  // from the clone must not move the first, which then gives Note as well.
  ASSERT_EQ(first->Clone(&copy), S_OK);
  Ref<IEnumVARIANT> clone(copy);
  EXPECT_EQ(nextName(clone.get()), L"Note") << "a clone goes on from where the original was";
  EXPECT_EQ(nextName(first.get()), L"Note");
  // The second cursor has moved only once, so it is now at the unnamed scroll area, untouched by
  // the other two.
  EXPECT_EQ(nextName(second.get()), L"");

  // One COM identity: the enumerator leads back to the object it lists.
  IUnknown* fromEnumerator = nullptr;
  IUnknown* fromObject = nullptr;
  first->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromEnumerator));
  root->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromObject));
  // Compared while both references are held, so equal addresses do mean the same object.
  EXPECT_EQ(fromEnumerator, fromObject);
  fromEnumerator->Release();
  fromObject->Release();

  // Two threads listing the same object's children, over and over: each always gets all.
  std::atomic<int> wrong{0};
  // Every round takes a new enumerator from the shared root object, so what is tested is that two
  // cursors on one object do not disturb each other. There is room for four items, one more than
  // the children, so a surplus would show in the count too.
  const auto list = [&] {
    for (int i = 0; i < 300; ++i) {
      auto children = enumerator();
      children->Reset();
      VARIANT items[4];
      ULONG fetched = 0;
      children->Next(4, items, &fetched);
      for (ULONG k = 0; k < fetched; ++k) VariantClear(&items[k]);
      if (fetched != 3) ++wrong;
    }
  };
  std::thread other(list);
  list();
  other.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(AccessibilityObjects, ObjectsOfAGoneNodeOrWindowSayNotAvailable) {
  // Both objects are created while button 6 still exists. They hold the view and an id, so they
  // outlive the node and have to notice that it has gone.
  auto button = Uia(6);
  auto msaa = Msaa(6);
  const std::vector<Published> all = Tree();
  // Keeps the root and the tab list only, which takes away the button together with its scroll
  // area.
  test::Publish(*host.view, {all.begin(), all.begin() + 2});
  UiaRect box{};
  EXPECT_EQ(button->get_BoundingRectangle(&box), uia::kElementNotAvailable);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  EXPECT_EQ(msaa->accDoDefaultAction(self), CO_E_OBJNOTCONNECTED);

  auto root = Uia(0);
  // The root node is still published, so this refusal comes from the disconnected view and not
  // from a missing node. The fixture's destructor calls Disconnect again, so a second call has to
  // be harmless.
  host.view->Disconnect();
  IRawElementProviderFragment* first = nullptr;
  EXPECT_EQ(root->Navigate(NavigateDirection_FirstChild, &first), uia::kElementNotAvailable);
  EXPECT_EQ(first, nullptr);
}

TEST(SemanticsSnapshot, LeavesOutNodesWithoutAnEarlierParentAndRepeatedIds) {
  // Six nodes go in and three come out. Node 2 names a parent 9 that does not exist, the second
  // node 3 repeats an id, and id 0 is no valid id; 1, 3 and 4 remain.
  const std::vector<KvAppSemanticsNode> nodes = {
      Published(1, 0, KV_APP_ROLE_PANE, "root"),    Published(2, 9, KV_APP_ROLE_TEXT, "orphan"),
      Published(3, 1, KV_APP_ROLE_TEXT, "kept"),    Published(3, 1, KV_APP_ROLE_TEXT, "again"),
      Published(0, 1, KV_APP_ROLE_TEXT, "no id"),   Published(4, 3, KV_APP_ROLE_TEXT, "\xD0\x9F\xFF").Heading(7),
  };
  const auto tree = SemanticsSnapshot::From(nodes.data(), nodes.size());
  ASSERT_EQ(tree->nodes().size(), 3u);
  // Node 3 is listed once in spite of the repeat, and the first one wins, as its name shows. Node
  // 4 is not here because its parent is 3.
  EXPECT_EQ(tree->root()->children, (std::vector<uint32_t>{3}));
  EXPECT_EQ(tree->Find(3)->name, L"kept");
  // The first two bytes form one valid character and stay; the lone 0xFF after them becomes a
  // single U+FFFD.
  EXPECT_EQ(tree->Find(4)->name, L"П\xFFFD") << "invalid UTF-8 is replaced";
  // Level 7 is not clamped to a lower one: the node is kept, but as a text that is no heading.
  EXPECT_EQ(tree->Find(4)->headingLevel, 0) << "no such heading level";
  EXPECT_EQ(tree->Find(2), nullptr);
}

}  // namespace
}  // namespace kv::win32
