/*
 * Answers UI Automation's COM calls for one node of the semantics tree, which an object knows by
 * id and not by pointer. Most calls go through Read, which finds the node in the current snapshot
 * and hands both to a lambda; a node that has gone yields kElementNotAvailable. Requests such as
 * focus, press, select, scroll and dismiss end in Act, which checks the node and passes the action
 * to the view. Elements handed out are new objects whose first reference belongs to the caller, so
 * clients match two objects for one node by runtime id. Out parameters are given a neutral value
 * before Read runs, so a failed read leaves them defined.
 */
#include "engine/accessibility/uia_element.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace kv::win32 {
namespace {

// The list scrolls by a wheel notch for a small step and most of its height for a large
// one, as the keyboard does.
constexpr float kSmallStep = 40;
// The rest of the height stays in view as overlap: a viewport of 800 moves by 700 and keeps 100 of
// what was visible.
constexpr float kLargeStepShare = 0.875f;

// VARIANT_TRUE is -1, not 1, so a C++ bool must be translated and not stored as it is.
void SetBool(VARIANT* value, bool on) {
  value->vt = VT_BOOL;
  value->boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
}

// VT_I4 is read from lVal; the type tag and the union member must match, or the client reads the
// wrong field.
void SetInt(VARIANT* value, int number) {
  value->vt = VT_I4;
  value->lVal = number;
}

// The length is passed, so the text needs no terminator and may hold null characters. Empty text
// still allocates a BSTR, so a null result means only that memory ran out. The string then belongs
// to the variant, and whoever receives the variant frees it.
HRESULT SetText(VARIANT* value, const std::wstring& text) {
  value->vt = VT_BSTR;
  value->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return value->bstrVal ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

// Status and plain text share a control type; what tells them apart is the live setting that
// GetPropertyValue reports for a status alone.
CONTROLTYPEID ControlTypeOf(const AccessibleNode& node) {
  switch (node.role) {
    case KV_APP_ROLE_BUTTON: return uia::kButtonControlType;
    case KV_APP_ROLE_TAB_LIST: return uia::kTabControlType;
    case KV_APP_ROLE_TAB: return uia::kTabItemControlType;
    case KV_APP_ROLE_TEXT: return uia::kTextControlType;
    case KV_APP_ROLE_IMAGE: return uia::kImageControlType;
    case KV_APP_ROLE_DIALOG: return uia::kWindowControlType;
    case KV_APP_ROLE_STATUS: return uia::kTextControlType;  // with a polite live setting
    case KV_APP_ROLE_TOOLTIP: return uia::kToolTipControlType;
    case KV_APP_ROLE_DOCUMENT: return uia::kDocumentControlType;
    default: return uia::kPaneControlType;  // the window's content, a scroll area
  }
}

// Invoke and ScrollItem follow the actions a node offers, the others its role. A tab that also
// offers a press therefore answers both Invoke and SelectionItem.
bool OffersPattern(const AccessibleNode& node, PATTERNID pattern) {
  switch (pattern) {
    case uia::kInvokePattern: return node.Offers(KV_APP_ACTION_PRESS);
    case uia::kSelectionItemPattern: return node.role == KV_APP_ROLE_TAB;
    case uia::kSelectionPattern: return node.role == KV_APP_ROLE_TAB_LIST;
    case uia::kScrollPattern: return node.role == KV_APP_ROLE_SCROLL_AREA || node.role == KV_APP_ROLE_DOCUMENT;
    case uia::kScrollItemPattern: return node.Offers(KV_APP_ACTION_SCROLL_INTO_VIEW);
    case uia::kWindowPattern: return node.role == KV_APP_ROLE_DIALOG;
    default: return false;
  }
}

IRawElementProviderSimple* UiaElement::For(const std::shared_ptr<ViewAccessibility>& view, const SemanticsSnapshot& tree,
                                          const AccessibleNode& node) {
  // The root is recognised by its address, so `node` must be a reference into `tree` itself; a
  // copy of the root would get its ordinary id and stop following the root when a later tree
  // numbers it differently.
  auto* element = new (std::nothrow) UiaElement(view, &node == tree.root() ? 0 : node.id);
  return element ? static_cast<IRawElementProviderSimple*>(element) : nullptr;
}

// Each interface is a separate base with its own vtable, and the result is a void pointer, so
// every branch must cast to the exact interface asked for. Returning plain `this` would make the
// client call through the wrong table.
void* UiaElement::Interface(REFIID riid) {
  if (riid == __uuidof(IRawElementProviderSimple)) return static_cast<IRawElementProviderSimple*>(this);
  if (riid == __uuidof(IRawElementProviderFragment)) return static_cast<IRawElementProviderFragment*>(this);
  // Only the root admits to being a fragment root. Any other element claiming it would look to
  // clients like the start of a tree of its own.
  if (riid == __uuidof(IRawElementProviderFragmentRoot)) {
    return IsRoot() ? static_cast<IRawElementProviderFragmentRoot*>(this) : nullptr;
  }
  if (riid == __uuidof(IInvokeProvider)) return static_cast<IInvokeProvider*>(this);
  if (riid == __uuidof(ISelectionProvider)) return static_cast<ISelectionProvider*>(this);
  if (riid == __uuidof(ISelectionItemProvider)) return static_cast<ISelectionItemProvider*>(this);
  if (riid == __uuidof(IScrollProvider)) return static_cast<IScrollProvider*>(this);
  if (riid == __uuidof(IScrollItemProvider)) return static_cast<IScrollItemProvider*>(this);
  if (riid == __uuidof(IWindowProvider)) return static_cast<IWindowProvider*>(this);
  return nullptr;
}

// The pointer from For is a different base from the one wanted, so it goes down to UiaElement and
// up again. The reference made by For passes to the caller, hence no AddRef or Release here.
IRawElementProviderFragment* UiaElement::FragmentFor(const SemanticsSnapshot& tree, const AccessibleNode& node) const {
  IRawElementProviderSimple* simple = For(view_, tree, node);
  return simple ? static_cast<IRawElementProviderFragment*>(static_cast<UiaElement*>(simple)) : nullptr;
}

HRESULT UiaElement::get_ProviderOptions(ProviderOptions* options) {
  if (options == nullptr) return E_POINTER;
  // No ProviderOptions_UseComThreading: under Wine it deadlocks; the element is free-threaded.
  *options = ProviderOptions_ServerSideProvider;
  return S_OK;
}

HRESULT UiaElement::GetPatternProvider(PATTERNID pattern, IUnknown** provider) {
  if (provider == nullptr) return E_POINTER;
  *provider = nullptr;
  // The provider is this same object, handed out as IUnknown; the client then asks it for the
  // pattern's own interface, which Interface supplies.
  return Read([&](const SemanticsSnapshot&, const AccessibleNode& node) {
    if (!OffersPattern(node, pattern)) return S_OK;  // no such pattern: a null provider
    *provider = static_cast<IRawElementProviderSimple*>(this);
    // The caller releases the pointer it gets, so it needs a reference of its own.
    AddRef();
    return S_OK;
  });
}

// Success with an empty variant means that the element has nothing to say about the property.
// Failure is kept for a node that has gone or a string that could not be allocated.
HRESULT UiaElement::GetPropertyValue(PROPERTYID property, VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  VariantInit(value);
  return Read([&](const SemanticsSnapshot&, const AccessibleNode& node) -> HRESULT {
    switch (property) {
      case uia::kControlTypeProperty: SetInt(value, ControlTypeOf(node)); break;
      case uia::kNameProperty:
        // An unnamed node leaves the variant empty instead of giving an empty string, so a name
        // from elsewhere, such as the host window's for the root, can still apply.
        if (!node.name.empty()) return SetText(value, node.name);
        break;
      // Both properties carry the same description, so a client finds it whichever of the two it
      // reads.
      case uia::kHelpTextProperty:
      case uia::kFullDescriptionProperty:
        if (!node.description.empty()) return SetText(value, node.description);
        break;
      case uia::kHeadingLevelProperty:
        // The heading constants follow kHeadingLevelNone in sequence, so level 2 is None plus 2.
        // Level 0 marks a node that is no heading and leaves the variant empty.
        if (node.headingLevel > 0) SetInt(value, uia::kHeadingLevelNone + node.headingLevel);
        break;
      case uia::kAutomationIdProperty: return SetText(value, node.automationId);
      case uia::kHasKeyboardFocusProperty: SetBool(value, node.Has(KV_APP_STATE_FOCUSED)); break;
      case uia::kIsKeyboardFocusableProperty: SetBool(value, node.Has(KV_APP_STATE_FOCUSABLE)); break;
      case uia::kIsEnabledProperty: SetBool(value, !node.Has(KV_APP_STATE_DISABLED)); break;
      case uia::kIsOffscreenProperty: SetBool(value, node.Has(KV_APP_STATE_OFFSCREEN)); break;
      // Every node belongs to both the control view and the content view; none is hidden from
      // clients as mere structure.
      case uia::kIsControlElementProperty:
      case uia::kIsContentElementProperty: SetBool(value, true); break;
      case uia::kIsDialogProperty: SetBool(value, node.role == KV_APP_ROLE_DIALOG); break;
      // Left empty for other roles, since "not selected" would suggest that they could be.
      case uia::kSelectionItemIsSelectedProperty:
        if (node.role == KV_APP_ROLE_TAB) SetBool(value, node.Has(KV_APP_STATE_SELECTED));
        break;
      case uia::kLiveSettingProperty:
        if (node.role == KV_APP_ROLE_STATUS) SetInt(value, uia::kLivePolite);
        break;
      default: break;  // VT_EMPTY: the host or the defaults answer
    }
    return S_OK;
  });
}

// This does without Read, as the answer depends on the window alone and not on the tree. A null
// host with S_OK is the regular answer for elements below the root.
HRESULT UiaElement::get_HostRawElementProvider(IRawElementProviderSimple** host) {
  if (host == nullptr) return E_POINTER;
  *host = nullptr;
  // Only the root is hosted by the window (which gives it its name, process and bounds).
  if (!IsRoot()) return S_OK;
  // Fetched once, so the test and the call below work with the same handle.
  const HWND window = view_->window();
  if (window == nullptr) return uia::kElementNotAvailable;
  // The function is held as a pointer that may be null, so it is tested before the call.
  const auto hostProvider = view_->api().hostProviderFromHwnd;
  return hostProvider ? hostProvider(window, host) : E_FAIL;
}

// The edge of the tree is no error: the client gets S_OK and a null element, and stops there. An
// unknown direction is E_INVALIDARG.
HRESULT UiaElement::Navigate(NavigateDirection direction, IRawElementProviderFragment** to) {
  if (to == nullptr) return E_POINTER;
  *to = nullptr;
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode& node) -> HRESULT {
    const AccessibleNode* next = nullptr;
    const bool root = IsRoot(tree, node);
    switch (direction) {
      case NavigateDirection_Parent:
        if (!root) next = tree.Find(node.parent);  // the root's parent is the host's
        break;
      // The root's siblings are other windows, which the host provider knows about, so only nodes
      // below it look for neighbours here.
      case NavigateDirection_NextSibling: next = root ? nullptr : tree.Sibling(node, 1); break;
      case NavigateDirection_PreviousSibling: next = root ? nullptr : tree.Sibling(node, -1); break;
      case NavigateDirection_FirstChild:
        if (!node.children.empty()) next = tree.Find(node.children.front());
        break;
      case NavigateDirection_LastChild:
        if (!node.children.empty()) next = tree.Find(node.children.back());
        break;
      default: return E_INVALIDARG;
    }
    // Reached when there is no neighbour that way, and also when an id listed by the node is not
    // found in this tree.
    if (next == nullptr) return S_OK;
    *to = FragmentFor(tree, *next);
    return *to ? S_OK : E_OUTOFMEMORY;
  });
}

// The id is a pair: kAppendRuntimeId, which asks UI Automation to put the host window's id in
// front, and the node's id. Node 7 gives {kAppendRuntimeId, 7}, so ids need to be unique only
// within one tree. RaiseUiaEvents builds the same pair by hand, and the two must stay alike for
// clients to match them.
HRESULT UiaElement::GetRuntimeId(SAFEARRAY** id) {
  if (id == nullptr) return E_POINTER;
  *id = nullptr;
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode& node) {
    if (IsRoot(tree, node)) return S_OK;  // the host's id stands for the root
    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 2);
    if (array == nullptr) return E_OUTOFMEMORY;
    LONG at = 0;
    int part = uia::kAppendRuntimeId;
    // The array copies the value, so `part` can be reused for the second element.
    SafeArrayPutElement(array, &at, &part);
    at = 1;
    part = static_cast<int>(node.id);
    SafeArrayPutElement(array, &at, &part);
    *id = array;
    return S_OK;
  });
}

HRESULT UiaElement::get_BoundingRectangle(UiaRect* box) {
  if (box == nullptr) return E_POINTER;
  *box = UiaRect{};
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode& node) {
    if (IsRoot(tree, node)) return S_OK;  // the host window's rectangle
    // The rectangle comes as edges, while UiaRect wants position and size: edges 100, 50, 300, 90
    // become {100, 50, 200, 40}.
    const RECT screen = view_->ScreenRect(node);
    *box = UiaRect{double(screen.left), double(screen.top), double(screen.right - screen.left),
                   double(screen.bottom - screen.top)};
    return S_OK;
  });
}

// A null array with success says that no other fragment root is nested in this element.
HRESULT UiaElement::GetEmbeddedFragmentRoots(SAFEARRAY** roots) {
  if (roots == nullptr) return E_POINTER;
  *roots = nullptr;
  return S_OK;
}

// Success means that the request was taken, not that the focus has moved; the move shows in a
// later snapshot.
HRESULT UiaElement::SetFocus() { return Act(KV_APP_ACTION_FOCUS); }

// The root is made from id 0 without looking up this element's own node, so even an element whose
// node has gone can lead back to the root while the view is connected.
HRESULT UiaElement::get_FragmentRoot(IRawElementProviderFragmentRoot** root) {
  if (root == nullptr) return E_POINTER;
  *root = nullptr;
  if (!view_->connected()) return uia::kElementNotAvailable;
  auto* element = new (std::nothrow) UiaElement(view_, 0);
  if (element == nullptr) return E_OUTOFMEMORY;
  *root = static_cast<IRawElementProviderFragmentRoot*>(element);
  return S_OK;
}

HRESULT UiaElement::ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** at) {
  if (at == nullptr) return E_POINTER;
  *at = nullptr;
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode&) {
    float logicalX = 0, logicalY = 0;
    // The point arrives in screen coordinates, loses its fraction (12.7 becomes 12) and is
    // converted to the logical units the tree is laid out in.
    view_->ToLogical(POINT{static_cast<LONG>(x), static_cast<LONG>(y)}, logicalX, logicalY);
    const AccessibleNode* hit = tree.HitTest(logicalX, logicalY);
    // A null answer leaves the hit with the root, which the client already holds.
    if (hit == nullptr || IsRoot(tree, *hit)) return S_OK;
    *at = FragmentFor(tree, *hit);
    return *at ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT UiaElement::GetFocus(IRawElementProviderFragment** focused) {
  if (focused == nullptr) return E_POINTER;
  *focused = nullptr;
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode&) {
    const AccessibleNode* node = tree.Focused();
    if (node == nullptr || IsRoot(tree, *node)) return S_OK;  // the root itself: none below it
    *focused = FragmentFor(tree, *node);
    return *focused ? S_OK : E_OUTOFMEMORY;
  });
}

// The one gate for actions: a pattern method can be called on any element, whatever its role, so
// the refusal has to happen here.
HRESULT UiaElement::Act(int action, float argument) {
  return Read([&](const SemanticsSnapshot&, const AccessibleNode& node) {
    // Tested before the offer, so a disabled node reports that it is disabled even if it offers no
    // actions in that state.
    if (node.Has(KV_APP_STATE_DISABLED)) return uia::kElementNotEnabled;
    if (!node.Offers(action)) return uia::kInvalidOperation;
    // Carried out on the UI thread, after this returns.
    return view_->Request(node.id, action, argument) ? S_OK : uia::kElementNotAvailable;
  });
}

HRESULT UiaElement::Invoke() { return Act(KV_APP_ACTION_PRESS); }

// Only direct children are looked at. The selected ones are gathered first because the array's
// size is fixed when it is made; with none selected the result is an empty array, not null.
HRESULT UiaElement::GetSelection(SAFEARRAY** result) {
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode& node) {
    std::vector<const AccessibleNode*> selected;
    for (std::uint32_t id : node.children) {
      const AccessibleNode* child = tree.Find(id);
      if (child && child->Has(KV_APP_STATE_SELECTED)) selected.push_back(child);
    }
    SAFEARRAY* array = SafeArrayCreateVector(VT_UNKNOWN, 0, static_cast<ULONG>(selected.size()));
    if (array == nullptr) return E_OUTOFMEMORY;
    for (LONG i = 0; i < static_cast<LONG>(selected.size()); ++i) {
      IRawElementProviderSimple* element = For(view_, tree, *selected[size_t(i)]);
      if (element == nullptr) {
        // Destroying a VT_UNKNOWN array also releases the elements already stored in it, so
        // nothing leaks when a later one fails.
        SafeArrayDestroy(array);
        return E_OUTOFMEMORY;
      }
      SafeArrayPutElement(array, &i, static_cast<IUnknown*>(element));  // takes its own reference
      element->Release();
    }
    *result = array;
    return S_OK;
  });
}

HRESULT UiaElement::get_CanSelectMultiple(BOOL* result) {
  if (result == nullptr) return E_POINTER;
  *result = FALSE;
  return S_OK;
}

// Matches RemoveFromSelection, which refuses to leave the list without a selected tab.
HRESULT UiaElement::get_IsSelectionRequired(BOOL* result) {
  if (result == nullptr) return E_POINTER;
  *result = TRUE;
  return S_OK;
}

HRESULT UiaElement::Select() { return Act(KV_APP_ACTION_SELECT); }

HRESULT UiaElement::AddToSelection() {
  // One tab is selected at a time: adding the selected one is no change, another one is.
  BOOL selected = FALSE;
  // A tab that has gone is reported as such and not mistaken for one that is merely unselected.
  if (const HRESULT read = get_IsSelected(&selected); FAILED(read)) return read;
  return selected ? S_OK : uia::kInvalidOperation;
}

HRESULT UiaElement::RemoveFromSelection() {
  BOOL selected = FALSE;
  if (const HRESULT read = get_IsSelected(&selected); FAILED(read)) return read;
  return selected ? uia::kInvalidOperation : S_OK;  // a tab must stay selected
}

HRESULT UiaElement::get_IsSelected(BOOL* result) {
  if (result == nullptr) return E_POINTER;
  *result = FALSE;
  return Read([&](const SemanticsSnapshot&, const AccessibleNode& node) {
    *result = node.Has(KV_APP_STATE_SELECTED) ? TRUE : FALSE;
    return S_OK;
  });
}

// The container is simply the parent, the counterpart of GetSelection reading direct children. A
// wrapper node between tab and list would break both. Without a parent in the tree the answer is
// null and S_OK.
HRESULT UiaElement::get_SelectionContainer(IRawElementProviderSimple** result) {
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode& node) {
    const AccessibleNode* list = tree.Find(node.parent);
    if (list == nullptr) return S_OK;
    *result = For(view_, tree, *list);
    return *result ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT UiaElement::ScrollTo(float offset) { return Act(KV_APP_ACTION_SCROLL_TO, offset); }

// The new offset is worked out from this snapshot, then ScrollTo reaches Act, which enters Read
// again inside this one. WithNode must therefore allow nested calls on one thread.
HRESULT UiaElement::Scroll(int horizontalAmount, int verticalAmount) {
  return Read([&](const SemanticsSnapshot&, const AccessibleNode& node) {
    if (horizontalAmount != int(uia::ScrollAmount::NoAmount)) return E_INVALIDARG;  // vertical only
    float delta = 0;
    switch (static_cast<uia::ScrollAmount>(verticalAmount)) {
      case uia::ScrollAmount::LargeDecrement: delta = -node.scrollViewport * kLargeStepShare; break;
      case uia::ScrollAmount::SmallDecrement: delta = -kSmallStep; break;
      // Nothing to move on either axis counts as success and queues no request.
      case uia::ScrollAmount::NoAmount: return S_OK;
      case uia::ScrollAmount::LargeIncrement: delta = node.scrollViewport * kLargeStepShare; break;
      case uia::ScrollAmount::SmallIncrement: delta = kSmallStep; break;
      default: return E_INVALIDARG;
    }
    // Steps stop at the ends. With a viewport of 600 and an offset of 500, a large step back is
    // 525, and -25 becomes 0; a large step on gives 1025, which a scrollMax of 900 cuts to 900.
    // std::clamp needs scrollMax to be at least 0.
    return ScrollTo(std::clamp(node.scrollOffset + delta, 0.0f, node.scrollMax));
  });
}

HRESULT UiaElement::SetScrollPercent(double horizontalPercent, double verticalPercent) {
  return Read([&](const SemanticsSnapshot&, const AccessibleNode& node) {
    if (horizontalPercent != uia::kNoScroll) return E_INVALIDARG;
    // kNoScroll means "leave this axis alone", so it must be caught before the range test, which
    // would reject it.
    if (verticalPercent == uia::kNoScroll) return S_OK;
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(verticalPercent >= 0 && verticalPercent <= 100)) return E_INVALIDARG;
    // The percentage is of the travel, not of the content's height: 25 percent with a scrollMax of
    // 1200 is offset 300.
    return ScrollTo(static_cast<float>(verticalPercent / 100.0 * node.scrollMax));
  });
}

HRESULT UiaElement::get_HorizontalScrollPercent(double* result) {
  if (result == nullptr) return E_POINTER;
  *result = uia::kNoScroll;
  return S_OK;
}

HRESULT UiaElement::get_VerticalScrollPercent(double* result) {
  if (result == nullptr) return E_POINTER;
  *result = uia::kNoScroll;
  return Read([&](const SemanticsSnapshot&, const AccessibleNode& node) {
    // The inverse of SetScrollPercent: offset 300 of 1200 gives 25. When nothing can scroll,
    // kNoScroll stays, which also avoids dividing by zero.
    if (node.scrollMax > 0) *result = 100.0 * node.scrollOffset / node.scrollMax;
    return S_OK;
  });
}

// The full width is always in view, in keeping with there being no horizontal scrolling.
HRESULT UiaElement::get_HorizontalViewSize(double* result) {
  if (result == nullptr) return E_POINTER;
  *result = 100;
  return S_OK;
}

HRESULT UiaElement::get_VerticalViewSize(double* result) {
  if (result == nullptr) return E_POINTER;
  *result = 100;
  return Read([&](const SemanticsSnapshot&, const AccessibleNode& node) {
    // scrollMax is only the travel, so the content's height is the viewport plus that travel. A
    // viewport of 600 with a scrollMax of 1200 shows 600 of 1800, about 33 percent. An area with
    // no height keeps 100.
    const double content = double(node.scrollViewport) + node.scrollMax;
    if (content > 0) *result = 100.0 * node.scrollViewport / content;
    return S_OK;
  });
}

HRESULT UiaElement::get_HorizontallyScrollable(BOOL* result) {
  if (result == nullptr) return E_POINTER;
  *result = FALSE;
  return S_OK;
}

// Uses the same test as get_VerticalScrollPercent, so an area called scrollable also has a real
// percentage.
HRESULT UiaElement::get_VerticallyScrollable(BOOL* result) {
  if (result == nullptr) return E_POINTER;
  *result = FALSE;
  return Read([&](const SemanticsSnapshot&, const AccessibleNode& node) {
    *result = node.scrollMax > 0 ? TRUE : FALSE;
    return S_OK;
  });
}

HRESULT UiaElement::ScrollIntoView() { return Act(KV_APP_ACTION_SCROLL_INTO_VIEW); }

HRESULT UiaElement::SetVisualState(int state) {
  // The dialog has one look: it can be neither maximised nor minimised.
  return state == int(uia::WindowVisualState::Normal) ? S_OK : uia::kInvalidOperation;
}

// A dialog that does not offer dismissal refuses with kInvalidOperation, by way of Act.
HRESULT UiaElement::Close() { return Act(KV_APP_ACTION_DISMISS); }

// Answers at once: the timeout is ignored and the window is reported as idle.
HRESULT UiaElement::WaitForInputIdle(int, BOOL* result) {
  if (result == nullptr) return E_POINTER;
  *result = TRUE;
  return S_OK;
}

HRESULT UiaElement::get_CanMaximize(BOOL* result) {
  if (result == nullptr) return E_POINTER;
  *result = FALSE;
  return S_OK;
}

HRESULT UiaElement::get_CanMinimize(BOOL* result) { return get_CanMaximize(result); }

// Unlike the fixed answers around it, this one depends on the node, so it can fail once the dialog
// has gone.
HRESULT UiaElement::get_IsModal(BOOL* result) {
  if (result == nullptr) return E_POINTER;
  *result = FALSE;
  return Read([&](const SemanticsSnapshot&, const AccessibleNode& node) {
    *result = node.Has(KV_APP_STATE_MODAL) ? TRUE : FALSE;
    return S_OK;
  });
}

// Constant, in step with SetVisualState, which accepts no other state.
HRESULT UiaElement::get_WindowVisualState(int* result) {
  if (result == nullptr) return E_POINTER;
  *result = int(uia::WindowVisualState::Normal);
  return S_OK;
}

HRESULT UiaElement::get_WindowInteractionState(int* result) {
  if (result == nullptr) return E_POINTER;
  *result = int(uia::WindowInteractionState::ReadyForUserInteraction);
  return S_OK;
}

HRESULT UiaElement::get_IsTopmost(BOOL* result) {
  if (result == nullptr) return E_POINTER;
  *result = FALSE;
  return S_OK;
}

}  // namespace kv::win32
