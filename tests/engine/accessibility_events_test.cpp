// What assistive technology hears when the published tree changes, table by table: the
// WinEvents raised on the window, caught in this process by a WinEvent hook, in order and
// naming the right object (resolved through AccessibleObjectFromEvent where it still
// exists); and the UI Automation events, which Wine cannot deliver, seen through the
// functions the view raises them with.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "accessibility_fixture.h"
#include "engine/accessibility/uia_element.h"
#include "message_pump.h"

namespace kv::win32 {
namespace {

using test::Bit;
using test::Published;

// The screens of the table: a page (document with a text and a button) with a tab list,
// and what happens to it.
enum class Screen { Page, PageFocused, Dialog, Announcing, Tooltip, OtherTab, Described };

// Parents come ahead of their children, because SemanticsSnapshot drops a node whose parent has
// not come earlier. Nodes that two screens share keep their ids, so publishing one screen after
// the other shows up as changes to the same objects: node 2 is renamed from Home to Places, not
// replaced.
std::vector<Published> Tree(Screen screen) {
  const uint32_t press = Bit(KV_APP_ACTION_PRESS) | Bit(KV_APP_ACTION_FOCUS);
  const bool dialog = screen == Screen::Dialog;
  const bool other = screen == Screen::OtherTab;
  std::vector<Published> nodes{Published(1, 0, KV_APP_ROLE_PANE, "Window").Box(0, 0, 400, 300)};
  // Nothing else is focused: the window's content is.
  const bool rootFocused = screen == Screen::Page || screen == Screen::Announcing || screen == Screen::Tooltip ||
                           screen == Screen::Described || other;
  // Exactly one node has the focused state on each screen: the root here, button 4 for
  // PageFocused, or button 11 for Dialog.
  nodes[0].States(KV_APP_STATE_FOCUSABLE | (rootFocused ? KV_APP_STATE_FOCUSED : 0));
  // The dialog replaces the page: nodes 2 to 7 are absent and only the root, 10 and 11 are
  // published. The tests still expect a single reorder on the root for all those departures, with
  // no hide event for each.
  if (dialog) {
    nodes.push_back(Published(10, 1, KV_APP_ROLE_DIALOG, "Note").States(KV_APP_STATE_MODAL).Box(50, 50, 300, 200));
    nodes.push_back(Published(11, 10, KV_APP_ROLE_BUTTON, "Understood")
                        .States(KV_APP_STATE_FOCUSABLE | KV_APP_STATE_FOCUSED)
                        .Actions(press)
                        .Box(60, 200, 100, 40));
    return nodes;
  }
  nodes.push_back(Published(2, 1, KV_APP_ROLE_DOCUMENT, other ? "Places" : "Home")
                      .Box(0, 0, 400, 240)
                      .Description(screen == Screen::Described ? "Traffic is not protected" : ""));
  // Id 8 is new while 3 and 4 go, so the children of node 2 differ between the two tabs. The
  // reorder event expected on 2 comes from this.
  if (other) {
    nodes.push_back(Published(8, 2, KV_APP_ROLE_TEXT, "Soon").Box(10, 10, 300, 40).Heading(2));
  } else {
    nodes.push_back(Published(3, 2, KV_APP_ROLE_TEXT, "Welcome").Box(10, 10, 300, 40).Heading(2));
    nodes.push_back(Published(4, 2, KV_APP_ROLE_BUTTON, "Open")
                        .States(KV_APP_STATE_FOCUSABLE | (screen == Screen::PageFocused ? KV_APP_STATE_FOCUSED : 0))
                        .Actions(press)
                        .Box(10, 60, 100, 40));
  }
  const uint32_t select = Bit(KV_APP_ACTION_SELECT) | Bit(KV_APP_ACTION_FOCUS);
  nodes.push_back(Published(5, 1, KV_APP_ROLE_TAB_LIST, "Sections").Box(0, 240, 400, 60));
  // The selected state moves from 6 to 7 on OtherTab, which gives a state change for both tabs but
  // a selection event for 7 alone.
  nodes.push_back(Published(6, 5, KV_APP_ROLE_TAB, "Home")
                      .States(KV_APP_STATE_FOCUSABLE | (other ? 0 : KV_APP_STATE_SELECTED))
                      .Actions(select)
                      .Box(0, 240, 200, 60));
  nodes.push_back(Published(7, 5, KV_APP_ROLE_TAB, "Places")
                      .States(KV_APP_STATE_FOCUSABLE | (other ? KV_APP_STATE_SELECTED : 0))
                      .Actions(select)
                      .Box(200, 240, 200, 60));
  if (screen == Screen::Announcing) {
    nodes.push_back(Published(20, 1, KV_APP_ROLE_STATUS, "Open the site by hand").Box(50, 190, 300, 40));
  }
  if (screen == Screen::Tooltip) nodes.push_back(Published(30, 1, KV_APP_ROLE_TOOLTIP, "About").Box(300, 40, 80, 30));
  return nodes;
}

struct Heard {
  DWORD event;
  LONG child;
  std::wstring name;  // of the object the event names, when it can still be found
  bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Heard.
// A focus event on node 11 prints as {0x8005, 11, "Understood"}; without std::dec the child would
// come out in hex too, as b.
void PrintTo(const Heard& heard, std::ostream* out) {
  *out << "{0x" << std::hex << heard.event << std::dec << ", " << heard.child << ", \"";
  for (wchar_t c : heard.name) *out << static_cast<char>(c < 128 ? c : '?');
  *out << "\"}";
}

// A WinEvent callback gets no user data, so the running case leaves its list and window here. A
// null list makes Hook ignore what arrives.
std::vector<Heard>* heard = nullptr;
HWND heardWindow = nullptr;

// Runs on the thread that set the hook, while it pumps messages. That is after Publish has
// returned, so names are read from the new tree: a closed dialog or a hidden tooltip is already
// gone and is recorded with an empty name.
void CALLBACK Hook(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  // Events of other windows, or of object ids other than the client area, would upset the exact
  // comparison.
  if (heard == nullptr || window != heardWindow || object != OBJID_CLIENT) return;
  std::wstring name;
  IAccessible* accessible = nullptr;
  VARIANT which;
  VariantInit(&which);
  // The lookup sends WM_GETOBJECT to the window, which the fixture's Procedure answers through the
  // view. When it fails, the event is still recorded below, just without a name.
  if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                          &which))) {
    BSTR text = nullptr;
    // The variant filled in by the lookup says which child of the returned object is meant, so the
    // name is asked with it and not with the child id of the event.
    if (accessible->get_accName(which, &text) == S_OK && text) name = text;
    SysFreeString(text);
    accessible->Release();
    VariantClear(&which);
  }
  heard->push_back({event, child, name});
}

// Takes a fresh window from one screen to another for each case and compares all that was heard
// with the expected list, order included. CHILDID_SELF stands for the root; the other child values
// are node ids.
TEST(AccessibilityEvents, EachChangeRaisesItsWinEventsInOrderNamingTheirObjects) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  const struct Case {
    const char* what;
    Screen before, after;
    std::vector<Heard> expected;
  } cases[] = {
      {"a dialog opens and takes the focus",
       Screen::PageFocused,
       Screen::Dialog,
       {{EVENT_SYSTEM_DIALOGSTART, 10, L"Note"},
        {EVENT_OBJECT_REORDER, CHILDID_SELF, L"Window"},
        {EVENT_OBJECT_FOCUS, 11, L"Understood"}}},
      {"it closes and the focus goes back",
       Screen::Dialog,
       Screen::PageFocused,
       {{EVENT_SYSTEM_DIALOGEND, 10, L""},
        {EVENT_OBJECT_REORDER, CHILDID_SELF, L"Window"},
        {EVENT_OBJECT_FOCUS, 4, L"Open"}}},
      {"an announcement appears",
       Screen::Page,
       Screen::Announcing,
       {{EVENT_OBJECT_SHOW, 20, L"Open the site by hand"},
        {EVENT_SYSTEM_ALERT, 20, L"Open the site by hand"},
        {EVENT_OBJECT_REORDER, CHILDID_SELF, L"Window"}}},
      {"and goes", Screen::Announcing, Screen::Page,
       {{EVENT_OBJECT_HIDE, 20, L""}, {EVENT_OBJECT_REORDER, CHILDID_SELF, L"Window"}}},
      {"a tooltip shows", Screen::Page, Screen::Tooltip,
       {{EVENT_OBJECT_SHOW, 30, L"About"}, {EVENT_OBJECT_REORDER, CHILDID_SELF, L"Window"}}},
      {"and hides", Screen::Tooltip, Screen::Page,
       {{EVENT_OBJECT_HIDE, 30, L""}, {EVENT_OBJECT_REORDER, CHILDID_SELF, L"Window"}}},
      {"another tab is selected",
       Screen::Page,
       Screen::OtherTab,
       {{EVENT_OBJECT_NAMECHANGE, 2, L"Places"},
        {EVENT_OBJECT_REORDER, 2, L"Places"},
        {EVENT_OBJECT_STATECHANGE, 6, L"Home"},
        {EVENT_OBJECT_STATECHANGE, 7, L"Places"},
        {EVENT_OBJECT_SELECTION, 7, L"Places"}}},
      {"the page is described", Screen::Page, Screen::Described, {{EVENT_OBJECT_DESCRIPTIONCHANGE, 2, L"Home"}}},
      {"the focused control goes: the window's content has it",
       Screen::PageFocused,
       Screen::OtherTab,
       {{EVENT_OBJECT_STATECHANGE, CHILDID_SELF, L"Window"},
        {EVENT_OBJECT_NAMECHANGE, 2, L"Places"},
        {EVENT_OBJECT_REORDER, 2, L"Places"},
        {EVENT_OBJECT_STATECHANGE, 6, L"Home"},
        {EVENT_OBJECT_STATECHANGE, 7, L"Places"},
        {EVENT_OBJECT_SELECTION, 7, L"Places"},
        {EVENT_OBJECT_FOCUS, CHILDID_SELF, L"Window"}}},
  };
  for (const Case& c : cases) {
    test::AccessibilityWindow host;
    // Published before the hook exists, so the events of the first tree are not among those
    // compared.
    test::Publish(*host.view, Tree(c.before));
    std::vector<Heard> events;
    heard = &events;
    heardWindow = host.window;
    // Out of context, events reach this thread through its message queue, so nothing is heard
    // until the pumping below. The process id keeps other programs' events out, and thread 0 means
    // every thread of this process.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &Hook, GetCurrentProcessId(), 0,
                                               WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    test::Publish(*host.view, Tree(c.after));
    // Stops once the expected number has come, or gives up, so that a missing event fails the
    // comparison instead of hanging the test.
    test::PumpUntil([&] { return events.size() >= c.expected.size(); }, 5000);
    test::PumpFor(50);  // and nothing more
    UnhookWinEvent(hook);
    heard = nullptr;
    EXPECT_EQ(events, c.expected) << c.what;
  }
  CoUninitialize();
}

// UI Automation's events go through these, recorded: the event and the node it names.
struct Raised {
  std::string what;  // "event 20005", "property 30005", "structure", "notification <text>"
  uint32_t node;     // 0 for the root
  bool operator==(const Raised&) const = default;
};

void PrintTo(const Raised& raised, std::ostream* out) { *out << "{" << raised.what << ", " << raised.node << "}"; }

// The functions in Recorder capture nothing, so they share this list. It carries over from one
// case to the next until cleared.
std::vector<Raised> raised;

// Reads the element at index 1 of the runtime id, which holds the node's id. The root gives no id
// of its own, as its host window supplies that, so part stays 0 for it.
uint32_t NodeOf(IRawElementProviderSimple* provider) {
  IRawElementProviderFragment* fragment = nullptr;
  provider->QueryInterface(__uuidof(IRawElementProviderFragment), reinterpret_cast<void**>(&fragment));
  SAFEARRAY* id = nullptr;
  int part = 0;
  if (fragment->GetRuntimeId(&id) == S_OK && id) {
    LONG at = 1;
    SafeArrayGetElement(id, &at, &part);
    SafeArrayDestroy(id);
  }
  fragment->Release();
  return static_cast<uint32_t>(part);
}

// Stands in for the UI Automation library: each raise function set here appends one entry to
// raised and reports success. It claims that a client is listening although none is attached, and
// it has no host provider to give.
AccessibilityLibraries Recorder() {
  AccessibilityLibraries api;
  api.returnRawElementProvider = [](HWND, WPARAM, LPARAM, IRawElementProviderSimple*) -> LRESULT { return 0; };
  api.hostProviderFromHwnd = [](HWND, IRawElementProviderSimple**) -> HRESULT { return E_FAIL; };
  api.clientsAreListening = []() -> BOOL { return TRUE; };
  api.raiseAutomationEvent = [](IRawElementProviderSimple* element, EVENTID id) -> HRESULT {
    raised.push_back({"event " + std::to_string(id), NodeOf(element)});
    return S_OK;
  };
  api.raisePropertyChangedEvent = [](IRawElementProviderSimple* element, PROPERTYID id, VARIANT, VARIANT) -> HRESULT {
    raised.push_back({"property " + std::to_string(id), NodeOf(element)});
    return S_OK;
  };
  api.raiseStructureChangedEvent = [](IRawElementProviderSimple* element, int, int*, int) -> HRESULT {
    raised.push_back({"structure", NodeOf(element)});
    return S_OK;
  };
  api.raiseNotificationEvent = [](IRawElementProviderSimple* element, int, int, BSTR text, BSTR) -> HRESULT {
    std::string said;
    for (const wchar_t* c = text; *c; ++c) said += static_cast<char>(*c);
    raised.push_back({"notification " + said, NodeOf(element)});
    return S_OK;
  };
  return api;
}

// Nothing is pumped here: the comparison follows Publish directly, so the view has to raise these
// events before Publish returns.
TEST(AccessibilityEvents, EachChangeRaisesItsUiAutomationEvents) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  const std::string focus = "event " + std::to_string(uia::kFocusChangedEvent);
  const std::string live = "event " + std::to_string(uia::kLiveRegionChangedEvent);
  const std::string selectedEvent = "event " + std::to_string(uia::kElementSelectedEvent);
  const std::string name = "property " + std::to_string(uia::kNameProperty);
  const std::string selected = "property " + std::to_string(uia::kSelectionItemIsSelectedProperty);
  const struct Case {
    const char* what;
    Screen before, after;
    std::vector<Raised> expected;
  } cases[] = {
      {"a dialog opens", Screen::PageFocused, Screen::Dialog, {{"structure", 0}, {focus, 11}}},
      {"an announcement: its live region and the notification",
       Screen::Page,
       Screen::Announcing,
       {{live, 20}, {"notification Open the site by hand", 20}, {"structure", 0}}},
      {"a tooltip opens",
       Screen::Page,
       Screen::Tooltip,
       {{"event " + std::to_string(uia::kToolTipOpenedEvent), 30}, {"structure", 0}}},
      {"another tab",
       Screen::Page,
       Screen::OtherTab,
       {{name, 2}, {"structure", 2}, {selected, 6}, {selected, 7}, {selectedEvent, 7}}},
      {"a description",
       Screen::Page,
       Screen::Described,
       {{"property " + std::to_string(uia::kHelpTextProperty), 2}}},
      {"the focus back on the window's content", Screen::PageFocused, Screen::Page, {{focus, 0}}},
  };
  const AccessibilityLibraries api = Recorder();
  for (const Case& c : cases) {
    test::AccessibilityWindow host(api);
    test::Publish(*host.view, Tree(c.before));
    // Drops what publishing the first tree raised, leaving just the events of the change.
    raised.clear();
    test::Publish(*host.view, Tree(c.after));
    EXPECT_EQ(raised, c.expected) << c.what;
  }
  CoUninitialize();
}

}  // namespace
}  // namespace kv::win32
