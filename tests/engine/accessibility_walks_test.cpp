// A screen reader walks the tree all day. A thousand walks in this process, through MSAA
// (the client object from the window, as oleacc hands it out, then every node's name, role,
// state, description, box and children) and through UI Automation's fragments (navigation,
// properties, patterns, focus, hit testing), with the tree changing under them, leave no
// accessibility object and no old tree behind once the walker has let go.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>
#include <psapi.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "accessibility_fixture.h"
#include "engine/accessibility/com_object.h"
#include "engine/accessibility/uia_element.h"

namespace kv::win32 {
namespace {

using test::Bit;
using test::Published;

// Used as a unique_ptr deleter it gives back one COM reference rather than deleting the object. No
// null check is needed, since unique_ptr calls its deleter only for a non-null pointer.
struct Released {
  void operator()(IUnknown* object) const { object->Release(); }
};
// Takes over the reference it is handed without an AddRef, so the pointer passed in must carry one
// that nobody else will release.
template <typename T>
using Ref = std::unique_ptr<T, Released>;

// A page like the program's: a document with headings, texts and buttons, a tab list, and
// (on every other tree) an announcement.
std::vector<Published> Page(bool announcing) {
  const uint32_t press = Bit(KV_APP_ACTION_PRESS) | Bit(KV_APP_ACTION_FOCUS) | Bit(KV_APP_ACTION_SCROLL_INTO_VIEW);
  // The second number is 0 or the id of an entry listed earlier: 3, 4 and 5 name 2, while 7 and 8
  // name 6. A new entry should follow the one it refers to.
  std::vector<Published> nodes{
      Published(1, 0, KV_APP_ROLE_PANE, "Window").Box(0, 0, 400, 300).States(KV_APP_STATE_FOCUSABLE),
      Published(2, 1, KV_APP_ROLE_DOCUMENT, "Home")
          .Box(0, 0, 400, 240)
          .Scrolled(0, 200, 240)
          .Description("Not protected")
          .States(KV_APP_STATE_FOCUSABLE | KV_APP_STATE_FOCUSED),
      Published(3, 2, KV_APP_ROLE_TEXT, "Headline").Box(10, 10, 300, 40).Heading(1),
      Published(4, 2, KV_APP_ROLE_TEXT, "A longer text that a reader reads in full, line after line").Box(10, 60, 300, 40),
      Published(5, 2, KV_APP_ROLE_BUTTON, "Open").Actions(press).Box(10, 110, 120, 40).Description("Opens the browser"),
      Published(6, 1, KV_APP_ROLE_TAB_LIST, "Sections").Box(0, 240, 400, 60),
      Published(7, 6, KV_APP_ROLE_TAB, "Home").States(KV_APP_STATE_SELECTED).Actions(Bit(KV_APP_ACTION_SELECT)),
      Published(8, 6, KV_APP_ROLE_TAB, "Places").Actions(Bit(KV_APP_ACTION_SELECT)),
  };
  // The ninth node makes this a different tree from the one measured at the start, so a test that
  // compares snapshot bytes has to end on the page without it.
  if (announcing) nodes.push_back(Published(9, 1, KV_APP_ROLE_STATUS, "Open the site by hand").Box(50, 200, 300, 40));
  return nodes;
}

// CHILDID_SELF asks about the object itself and not one of its children. A VT_I4 variant owns
// nothing, so callers can pass it by value and forget it.
VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// Everything a reader asks of one MSAA object and, through enumeration, of all below it.
void ReadMsaa(IAccessible* object) {
  BSTR text = nullptr;
  // The three getters share one signature, so a member pointer can run through them. A getter with
  // nothing to say returns S_FALSE, hence the comparison with S_OK rather than SUCCEEDED.
  for (auto get : {&IAccessible::get_accName, &IAccessible::get_accDescription, &IAccessible::get_accDefaultAction}) {
    if ((object->*get)(Self(), &text) == S_OK) SysFreeString(text);
    text = nullptr;
  }
  VARIANT value;
  object->get_accRole(Self(), &value);
  VariantClear(&value);
  object->get_accState(Self(), &value);
  long left, top, width, height, count = 0;
  object->accLocation(&left, &top, &width, &height, Self());
  // The focus can come back as VT_DISPATCH holding a reference to a child; clearing the variant
  // releases it.
  object->get_accFocus(&value);
  VariantClear(&value);
  object->get_accChildCount(&count);
  std::vector<VARIANT> children(static_cast<size_t>(count));
  long obtained = 0;
  // The vector is empty for a count of 0, so the call is skipped. AccessibleChildren may deliver
  // fewer children than asked for, which is why the loop stops at the obtained number.
  if (count > 0 && SUCCEEDED(AccessibleChildren(object, 0, count, children.data(), &obtained))) {
    for (long i = 0; i < obtained; ++i) {
      VARIANT& child = children[size_t(i)];
      IAccessible* accessible = nullptr;
      // A child may also be a plain number, with no object of its own to walk. For a real object
      // the query adds a second reference, released after the recursion, apart from the one the
      // variant holds.
      if (child.vt == VT_DISPATCH &&
          SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&accessible)))) {
        ReadMsaa(accessible);
        accessible->Release();
      }
      // Done for every child obtained, walked or not, as the variant's own reference is the
      // caller's to drop.
      VariantClear(&child);
    }
  }
}

// Like the MSAA walk it borrows the element from its caller, but it moves by first child and next
// sibling instead of fetching all the children at once.
void ReadUia(IRawElementProviderFragment* element) {
  IRawElementProviderSimple* simple = nullptr;
  element->QueryInterface(__uuidof(IRawElementProviderSimple), reinterpret_cast<void**>(&simple));
  for (PROPERTYID property : {uia::kControlTypeProperty, uia::kNameProperty, uia::kHelpTextProperty,
                              uia::kHeadingLevelProperty, uia::kAutomationIdProperty, uia::kHasKeyboardFocusProperty}) {
    VARIANT value;
    simple->GetPropertyValue(property, &value);
    VariantClear(&value);
  }
  for (PATTERNID pattern : {uia::kInvokePattern, uia::kSelectionPattern, uia::kSelectionItemPattern,
                            uia::kScrollPattern}) {
    // Stays null where the element does not offer the pattern; otherwise it carries a reference
    // that must be dropped.
    IUnknown* provider = nullptr;
    simple->GetPatternProvider(pattern, &provider);
    if (provider) provider->Release();
  }
  simple->Release();
  SAFEARRAY* id = nullptr;
  // The array belongs to the caller. An element may also answer S_OK with no array, so both are
  // checked.
  if (element->GetRuntimeId(&id) == S_OK && id) SafeArrayDestroy(id);
  UiaRect box;
  element->get_BoundingRectangle(&box);
  IRawElementProviderFragment* child = nullptr;
  element->Navigate(NavigateDirection_FirstChild, &child);
  while (child) {
    ReadUia(child);
    // The sibling is asked for before the child is released, since the child is what answers.
    // Below the tab list this goes from 7 to 8 and then to null, which ends the loop.
    IRawElementProviderFragment* next = nullptr;
    child->Navigate(NavigateDirection_NextSibling, &next);
    child->Release();
    child = next;
  }
}

size_t PrivateBytes() {
  // PrivateUsage exists only in the extended structure; cb tells the system which one it gets, and
  // the cast satisfies the declared type. Zeroed first, it yields 0 should the query fail.
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters));
  return counters.PrivateUsage;
}

TEST(AccessibilityWalks, AThousandWalksLeaveNoObjectOrTreeBehind) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  // Counted before there is a window, for the last check; the counts taken inside the block
  // already include what the window itself keeps.
  const size_t objectsAtStart = LiveAccessibilityObjects();
  {
    // The block ends the window's life before the final count is taken.
    test::AccessibilityWindow host;
    test::Publish(*host.view, Page(false));
    // Taken after the first publish, so the current tree is part of the baseline and only
    // leftovers can raise the numbers.
    const size_t objects = LiveAccessibilityObjects();
    const size_t bytes = SemanticsSnapshot::LiveBytes();
    const size_t privateBefore = PrivateBytes();
    for (int walk = 0; walk < 1000; ++walk) {
      // The screen changes now and then while clients walk it.
      if (walk % 100 == 50) test::Publish(*host.view, Page(true));
      // Walks 50, 150 and so on bring the announcement, walks 99, 199 and so on take it away. Walk
      // 999 is one of the latter, so the run ends on the same page as the baseline.
      if (walk % 100 == 99) test::Publish(*host.view, Page(false));
      IAccessible* client = nullptr;
      ASSERT_EQ(AccessibleObjectFromWindow(host.window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&client)),
                S_OK);
      ReadMsaa(client);
      client->Release();
      Ref<IRawElementProviderFragment> root(new UiaElement(host.view, 0));
      ReadUia(root.get());
      IRawElementProviderFragmentRoot* fragmentRoot = nullptr;
      root->QueryInterface(__uuidof(IRawElementProviderFragmentRoot), reinterpret_cast<void**>(&fragmentRoot));
      IRawElementProviderFragment* found = nullptr;
      if (fragmentRoot->GetFocus(&found) == S_OK && found) found->Release();
      // Cleared so that the check after the next call cannot see the pointer just released.
      found = nullptr;
      if (fragmentRoot->ElementProviderFromPoint(320, 220, &found) == S_OK && found) found->Release();
      fragmentRoot->Release();
    }
    EXPECT_EQ(LiveAccessibilityObjects(), objects) << "objects kept after the walks";
    EXPECT_EQ(SemanticsSnapshot::LiveBytes(), bytes) << "trees kept after the walks";
    // For the record (README): what the process's private memory did meanwhile.
    std::printf("objects %zu, snapshot bytes %zu; private memory %+.1f KB over 1000 walks\n",
                LiveAccessibilityObjects(), SemanticsSnapshot::LiveBytes(),
                (double(PrivateBytes()) - double(privateBefore)) / 1024.0);
  }
  EXPECT_EQ(LiveAccessibilityObjects(), objectsAtStart) << "none once the window is gone";
  CoUninitialize();
}

}  // namespace
}  // namespace kv::win32
