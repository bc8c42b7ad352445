#include "engine/accessibility/uia_events.h"

#include "engine/accessibility/accessibility_libraries.h"
#include "engine/accessibility/uia_element.h"

namespace kv::win32 {
namespace {

struct Released {
  void operator()(IUnknown* object) const { object->Release(); }
};
using Element = std::unique_ptr<IRawElementProviderSimple, Released>;

VARIANT Bool(bool on) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BOOL;
  value.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
  return value;
}

}  // namespace

void Announce(RaiseNotificationFunction raise, IRawElementProviderSimple* element, const std::wstring& text,
              const std::wstring& activity) {
  // Missing before Windows 10 1709 and under Wine 8: the announcement then rests on the
  // live setting and MSAA's alert event.
  if (raise == nullptr) return;
  BSTR said = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  BSTR id = SysAllocStringLen(activity.data(), static_cast<UINT>(activity.size()));
  if (said && id) {
    raise(element, int(uia::NotificationKind::ActionAborted), int(uia::NotificationProcessing::ImportantMostRecent),
          said, id);
  }
  SysFreeString(said);
  SysFreeString(id);
}

void RaiseUiaEvents(const std::shared_ptr<ViewAccessibility>& view, const SemanticsSnapshot& before,
                    const SemanticsSnapshot& after) {
  const AccessibilityLibraries& api = Accessibility();
  if (before.root() == nullptr || !api.uia() || !api.clientsAreListening()) return;
  const auto element = [&](const AccessibleNode& node) { return Element(UiaElement::For(view, after, node)); };
  for (const AccessibleNode& node : after.nodes()) {
    const AccessibleNode* old = before.Find(node.id);
    if (old == nullptr) {
      if (node.role == KV_APP_ROLE_STATUS) {
        if (Element announced = element(node)) {
          Announce(api.raiseNotificationEvent, announced.get(), node.name, node.automationId);
        }
      }
      continue;
    }
    if (old->name != node.name) {
      if (Element changed = element(node)) {
        VARIANT was, now;
        VariantInit(&was);
        VariantInit(&now);
        was.vt = now.vt = VT_BSTR;
        was.bstrVal = SysAllocString(old->name.c_str());
        now.bstrVal = SysAllocString(node.name.c_str());
        api.raisePropertyChangedEvent(changed.get(), uia::kNameProperty, was, now);
        VariantClear(&was);
        VariantClear(&now);
      }
    }
    const bool selected = node.Has(KV_APP_STATE_SELECTED);
    if (node.role == KV_APP_ROLE_TAB && selected != old->Has(KV_APP_STATE_SELECTED)) {
      if (Element tab = element(node)) {
        api.raisePropertyChangedEvent(tab.get(), uia::kSelectionItemIsSelectedProperty, Bool(!selected),
                                               Bool(selected));
        if (selected) api.raiseAutomationEvent(tab.get(), uia::kElementSelectedEvent);
      }
    }
    if (old->children != node.children) {
      // A new tab's content or a dialog: the children of this node are to be read again.
      if (Element parent = element(node)) {
        int runtimeId[2] = {uia::kAppendRuntimeId, static_cast<int>(node.id)};
        const bool root = &node == after.root();
        api.raiseStructureChangedEvent(parent.get(), int(uia::StructureChange::ChildrenInvalidated),
                                      root ? nullptr : runtimeId, root ? 0 : 2);
      }
    }
  }
  const AccessibleNode* focused = after.Focused();
  const AccessibleNode* was = before.Focused();
  if (focused && (was == nullptr || was->id != focused->id)) {
    if (Element now = element(*focused)) api.raiseAutomationEvent(now.get(), uia::kFocusChangedEvent);
  }
}

}  // namespace kv::win32
