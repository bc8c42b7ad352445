/*
 * Turns the difference between two snapshots into UI Automation events. Nodes are matched by id:
 * one found only in the later snapshot is new, one found in both is compared field by field, and
 * one that has gone shows only through its parent's changed children. Each event is raised on a
 * short-lived element made from the later snapshot and released when its scope ends.
 */
#include "engine/accessibility/uia_events.h"

#include "engine/accessibility/uia_element.h"

namespace kv::win32 {
namespace {

// COM objects end through their reference count, so the smart pointer must call Release and not
// delete.
struct Released {
  void operator()(IUnknown* object) const { object->Release(); }
};
using Element = std::unique_ptr<IRawElementProviderSimple, Released>;

// A VARIANT that frees what it holds.
struct Value {
  explicit Value(const std::wstring& text) {
    VariantInit(&v);
    v.vt = VT_BSTR;
    // If this allocation fails the variant holds a null BSTR, which VariantClear accepts.
    v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  }
  explicit Value(bool on) {
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
  }
  ~Value() { VariantClear(&v); }
  // A copy would share the BSTR, and both destructors would free it.
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  VARIANT v;
};

void TextChanged(const AccessibilityLibraries& api, IRawElementProviderSimple* element, PROPERTYID property,
                 const std::wstring& was, const std::wstring& now) {
  // Both strings stay owned by these locals, which outlive the call and free them afterwards.
  const Value before(was), after(now);
  api.raisePropertyChangedEvent(element, property, before.v, after.v);
}

}  // namespace

void Announce(RaiseNotificationFunction raise, IRawElementProviderSimple* element, const std::wstring& text,
              const std::wstring& activity) {
  // Missing before Windows 10 1709 and under Wine 8: the announcement then rests on the
  // live region's change and MSAA's show and alert events.
  if (raise == nullptr) return;
  BSTR said = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  BSTR id = SysAllocStringLen(activity.data(), static_cast<UINT>(activity.size()));
  // Either allocation may have failed; the announcement is then dropped.
  if (said && id) {
    raise(element, int(uia::NotificationKind::ActionAborted), int(uia::NotificationProcessing::ImportantMostRecent),
          said, id);
  }
  // SysFreeString ignores null, so both calls can run whether or not the allocations worked.
  SysFreeString(said);
  SysFreeString(id);
}

void RaiseUiaEvents(const std::shared_ptr<ViewAccessibility>& view, const SemanticsSnapshot& before,
                    const SemanticsSnapshot& after, const AccessibilityLibraries& api) {
  // Without a root on both sides there is nothing to compare, and with no client listening the
  // comparison would be wasted work.
  if (before.root() == nullptr || after.root() == nullptr || !api.uia() || !api.clientsAreListening()) return;
  // Gives null when memory runs out, so each use tests it and skips just that event.
  const auto element = [&](const AccessibleNode& node) { return Element(UiaElement::For(view, after, node)); };
  // What came first, then what changed, each in tree order, and the focus last.
  for (const AccessibleNode& node : after.nodes()) {
    // Known nodes are left to the second loop. Of the new ones, only statuses and tooltips get an
    // event of their own.
    if (before.Find(node.id) != nullptr) continue;
    if (node.role == KV_APP_ROLE_STATUS) {
      if (Element announced = element(node)) {
        api.raiseAutomationEvent(announced.get(), uia::kLiveRegionChangedEvent);
        Announce(api.raiseNotificationEvent, announced.get(), node.name, node.automationId);
      }
    }
    if (node.role == KV_APP_ROLE_TOOLTIP) {
      if (Element tip = element(node)) api.raiseAutomationEvent(tip.get(), uia::kToolTipOpenedEvent);
    }
  }
  for (const AccessibleNode& node : after.nodes()) {
    const AccessibleNode* old = before.Find(node.id);
    if (old == nullptr) continue;
    const bool status = node.role == KV_APP_ROLE_STATUS;
    if (old->name != node.name) {
      if (Element changed = element(node)) {
        TextChanged(api, changed.get(), uia::kNameProperty, old->name, node.name);
        // A status whose text changes in place raises the live region event only; Announce is kept
        // for one that has just appeared.
        if (status) api.raiseAutomationEvent(changed.get(), uia::kLiveRegionChangedEvent);
      }
    }
    if (old->description != node.description) {
      if (Element changed = element(node)) {
        TextChanged(api, changed.get(), uia::kHelpTextProperty, old->description, node.description);
      }
    }
    const bool selected = node.Has(KV_APP_STATE_SELECTED);
    if (node.role == KV_APP_ROLE_TAB && selected != old->Has(KV_APP_STATE_SELECTED)) {
      if (Element tab = element(node)) {
        // The state is known to have flipped, so the old value is the opposite of the new one.
        const Value was(!selected), now(selected);
        api.raisePropertyChangedEvent(tab.get(), uia::kSelectionItemIsSelectedProperty, was.v, now.v);
        // Moving from one tab to another gives two property changes but a single selected event,
        // for the tab that gained the selection.
        if (selected) api.raiseAutomationEvent(tab.get(), uia::kElementSelectedEvent);
      }
    }
    // The lists are compared with their order, so moved children count as a change too.
    if (old->children != node.children) {
      // A new tab's content or a dialog: the children of this node are to be read again.
      if (Element parent = element(node)) {
        // Must equal what GetRuntimeId returns for this node. The root has no id of its own there,
        // so it passes null and a length of 0.
        int runtimeId[2] = {uia::kAppendRuntimeId, static_cast<int>(node.id)};
        const bool root = &node == after.root();
        api.raiseStructureChangedEvent(parent.get(), int(uia::StructureChange::ChildrenInvalidated),
                                       root ? nullptr : runtimeId, root ? 0 : 2);
      }
    }
  }
  const AccessibleNode* focused = after.Focused();
  const AccessibleNode* was = before.Focused();
  // Compared by id, because the two pointers lead into different snapshots. Losing the focus with
  // no new holder raises nothing.
  if (focused && (was == nullptr || was->id != focused->id)) {
    if (Element now = element(*focused)) api.raiseAutomationEvent(now.get(), uia::kFocusChangedEvent);
  }
}

}  // namespace kv::win32
