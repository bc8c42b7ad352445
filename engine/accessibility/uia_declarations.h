/*
 * Gives C++ code the numbers and abstract interfaces it needs to talk to UI Automation, with
 * nothing that runs by itself. The ids and values sit in kv::uia, while the pattern interfaces are
 * global and derive from IUnknown. Both are a binary contract with the system: neither a number
 * nor the order of an interface's virtual methods may change, since callers reach a method by its
 * slot. Each interface id is written twice, in MIDL_INTERFACE and in the block at the end, and the
 * two must agree.
 */
#pragma once
// What the view's UI Automation provider uses of the platform that MinGW-w64's headers lack
// or cannot give C++ (uiautomation.h does not compile as C++; the pattern interfaces and
// the property, control type, pattern and event ids are missing): the documented ids and
// interface GUIDs, declared here. The base provider interfaces come from
// uiautomationcore.h. The functions are looked up at run time (accessibility_libraries.h).
#include <windows.h>
#include <ole2.h>
#include <uiautomationcore.h>

namespace kv::uia {

// WM_GETOBJECT's object id for a UI Automation provider.
inline constexpr LONG kRootObjectId = -25;

// Properties.
inline constexpr PROPERTYID kRuntimeIdProperty = 30000;
inline constexpr PROPERTYID kBoundingRectangleProperty = 30001;
inline constexpr PROPERTYID kControlTypeProperty = 30003;
inline constexpr PROPERTYID kNameProperty = 30005;
inline constexpr PROPERTYID kHasKeyboardFocusProperty = 30008;
inline constexpr PROPERTYID kIsKeyboardFocusableProperty = 30009;
// True means enabled, the reverse of the tree's KV_APP_STATE_DISABLED.
inline constexpr PROPERTYID kIsEnabledProperty = 30010;
inline constexpr PROPERTYID kAutomationIdProperty = 30011;
// This and the next property decide whether an element shows in the control view and in the
// content view that clients walk.
inline constexpr PROPERTYID kIsControlElementProperty = 30016;
inline constexpr PROPERTYID kIsContentElementProperty = 30017;
// The ids here are not in numerical order, so look for an existing number before adding one.
inline constexpr PROPERTYID kHelpTextProperty = 30013;
inline constexpr PROPERTYID kIsOffscreenProperty = 30022;
// Belongs to the SelectionItem pattern and tells the same as
// ISelectionItemProvider::get_IsSelected.
inline constexpr PROPERTYID kSelectionItemIsSelectedProperty = 30079;
// Takes a live setting such as kLivePolite as its value.
inline constexpr PROPERTYID kLiveSettingProperty = 30135;
inline constexpr PROPERTYID kFullDescriptionProperty = 30159;
// Takes values counted from kHeadingLevelNone, not the bare level.
inline constexpr PROPERTYID kHeadingLevelProperty = 30173;
inline constexpr PROPERTYID kIsDialogProperty = 30174;

// Control types.
inline constexpr CONTROLTYPEID kButtonControlType = 50000;
inline constexpr CONTROLTYPEID kImageControlType = 50006;
inline constexpr CONTROLTYPEID kTabControlType = 50018;
inline constexpr CONTROLTYPEID kTabItemControlType = 50019;
inline constexpr CONTROLTYPEID kTextControlType = 50020;
inline constexpr CONTROLTYPEID kToolTipControlType = 50022;
inline constexpr CONTROLTYPEID kDocumentControlType = 50030;
inline constexpr CONTROLTYPEID kWindowControlType = 50032;
inline constexpr CONTROLTYPEID kPaneControlType = 50033;

// Patterns.
inline constexpr PATTERNID kInvokePattern = 10000;
// Goes with ISelectionProvider on the container; the items inside it use kSelectionItemPattern.
inline constexpr PATTERNID kSelectionPattern = 10001;
// Goes with IScrollProvider on the scrolling container; kScrollItemPattern is for an element
// within it that can be brought into view.
inline constexpr PATTERNID kScrollPattern = 10004;
inline constexpr PATTERNID kWindowPattern = 10009;
inline constexpr PATTERNID kSelectionItemPattern = 10010;
inline constexpr PATTERNID kScrollItemPattern = 10017;

// Events.
inline constexpr EVENTID kToolTipOpenedEvent = 20000;
inline constexpr EVENTID kStructureChangedEvent = 20002;
inline constexpr EVENTID kFocusChangedEvent = 20005;
inline constexpr EVENTID kElementSelectedEvent = 20012;
inline constexpr EVENTID kInvokedEvent = 20009;
inline constexpr EVENTID kLiveRegionChangedEvent = 20024;

// Values.
inline constexpr int kAppendRuntimeId = 3;  // a fragment's runtime id: this, then its own part
inline constexpr int kLivePolite = 1;
// Adding a node's heading level gives the property's value: level 3 is 80053, and level 0, which
// means no heading, stays at 80050.
inline constexpr int kHeadingLevelNone = 80050;  // HeadingLevel1 is 80051, and so on to 9
// Real percentages run from 0 to 100, so -1 cannot be mistaken for a position.
inline constexpr double kNoScroll = -1;  // a scroll percentage on an axis that does not scroll
// The literal has its top bit set and does not fit a positive HRESULT; the cast makes it negative,
// which is what FAILED tests.
inline constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201L);
inline constexpr HRESULT kElementNotEnabled = static_cast<HRESULT>(0x80040200L);
inline constexpr HRESULT kInvalidOperation = static_cast<HRESULT>(0x80131509L);

// Counted from 0, so NoAmount is 2 and SmallIncrement is 4; inserting or reordering names would
// shift the numbers. IScrollProvider::Scroll takes plain ints, and a scoped enum needs a cast to
// compare with them.
enum class ScrollAmount : int { LargeDecrement = 0, SmallDecrement, NoAmount, LargeIncrement, SmallIncrement };
// Counted from 0 as well, which makes ChildrenInvalidated 2.
enum class StructureChange : int { ChildAdded = 0, ChildRemoved, ChildrenInvalidated };
enum class WindowVisualState : int { Normal = 0 };
// The number is written out because the values before it are not listed; without it the name would
// count from 0.
enum class WindowInteractionState : int { ReadyForUserInteraction = 2 };
enum class NotificationKind : int { ActionAborted = 3 };
enum class NotificationProcessing : int { ImportantMostRecent = 1 };


}  // namespace kv::uia

// The pattern interfaces (IIDs as documented).
MIDL_INTERFACE("54fcb24b-e18e-47a2-b4d3-eccbe77599a2")
IInvokeProvider : public IUnknown {
 public:
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

// Implemented by the container. GetSelection returns an array that the caller must destroy.
MIDL_INTERFACE("fb8b03af-3bdf-48d4-bd36-1a65793be168")
ISelectionProvider : public IUnknown {
 public:
  virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* result) = 0;
};

// Implemented by each selectable item; get_SelectionContainer leads back to the element that
// offers ISelectionProvider.
MIDL_INTERFACE("2acad808-b2d4-452d-a407-91ff1ad167b2")
ISelectionItemProvider : public IUnknown {
 public:
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** result) = 0;
};

// Positions and view sizes are both percentages, per axis: a viewport of 200 over content of 800
// has a view size of 25. An axis that does not scroll reports kNoScroll as its position, and a
// caller passes the same value to SetScrollPercent to leave an axis alone.
MIDL_INTERFACE("b38b8077-1fc3-42a5-8cae-d40c2215055a")
IScrollProvider : public IUnknown {
 public:
  virtual HRESULT STDMETHODCALLTYPE Scroll(int horizontalAmount, int verticalAmount) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetScrollPercent(double horizontalPercent, double verticalPercent) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontalScrollPercent(double* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticalScrollPercent(double* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontalViewSize(double* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticalViewSize(double* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontallyScrollable(BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticallyScrollable(BOOL* result) = 0;
};

MIDL_INTERFACE("2360c714-4bf1-4b26-ba65-9b21316127eb")
IScrollItemProvider : public IUnknown {
 public:
  virtual HRESULT STDMETHODCALLTYPE ScrollIntoView() = 0;
};

// The two state getters and SetVisualState carry the numbers of WindowVisualState and
// WindowInteractionState as plain ints.
MIDL_INTERFACE("987df77b-db06-4d77-8f8a-86a9c3bb90b9")
IWindowProvider : public IUnknown {
 public:
  virtual HRESULT STDMETHODCALLTYPE SetVisualState(int state) = 0;
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
  virtual HRESULT STDMETHODCALLTYPE WaitForInputIdle(int milliseconds, BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanMaximize(BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanMinimize(BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsModal(BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WindowVisualState(int* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WindowInteractionState(int* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsTopmost(BOOL* result) = 0;
};
#ifdef __CRT_UUID_DECL
// Ties each id to its type so that __uuidof works where the compiler has no support of its own.
// The last two groups of the id are split into eight bytes: b4d3-eccbe77599a2 becomes b4, d3, ec,
// cb, e7, 75, 99, a2. A new interface needs a line here too.
__CRT_UUID_DECL(IInvokeProvider, 0x54fcb24b, 0xe18e, 0x47a2, 0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2)
__CRT_UUID_DECL(ISelectionProvider, 0xfb8b03af, 0x3bdf, 0x48d4, 0xbd, 0x36, 0x1a, 0x65, 0x79, 0x3b, 0xe1, 0x68)
__CRT_UUID_DECL(ISelectionItemProvider, 0x2acad808, 0xb2d4, 0x452d, 0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2)
__CRT_UUID_DECL(IScrollProvider, 0xb38b8077, 0x1fc3, 0x42a5, 0x8c, 0xae, 0xd4, 0x0c, 0x22, 0x15, 0x05, 0x5a)
__CRT_UUID_DECL(IScrollItemProvider, 0x2360c714, 0x4bf1, 0x4b26, 0xba, 0x65, 0x9b, 0x21, 0x31, 0x61, 0x27, 0xeb)
__CRT_UUID_DECL(IWindowProvider, 0x987df77b, 0xdb06, 0x4d77, 0x8f, 0x8a, 0x86, 0xa9, 0xc3, 0xbb, 0x90, 0xb9)
#endif
