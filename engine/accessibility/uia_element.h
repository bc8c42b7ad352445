#pragma once
// One node of the semantics tree as a UI Automation fragment; the root is the fragment
// root, hosted by the view window. Calls come on any thread: every answer is read from the
// snapshot of the moment, and actions are queued for the UI thread (ViewAccessibility).
// One object serves the patterns its node offers: Invoke (pressable), SelectionItem (tab),
// Selection (tab list), Scroll (scroll area, document), ScrollItem (inside one) and Window
// (dialog).
#include <cstdint>
#include <memory>

#include "engine/accessibility/node_object.h"
#include "engine/accessibility/uia_declarations.h"

namespace kv::win32 {

// Every element answers every pattern interface (a fixed set, as COM asks), and
// GetPatternProvider says which patterns its node offers; a pattern its node does not offer
// refuses its actions.
class UiaElement final : public NodeObject<IRawElementProviderSimple, IRawElementProviderFragment,
                                           IRawElementProviderFragmentRoot, IInvokeProvider, ISelectionProvider,
                                           ISelectionItemProvider, IScrollProvider, IScrollItemProvider,
                                           IWindowProvider> {
 public:
  // `id` 0 stands for the root, whatever its id in the tree of the moment.
  UiaElement(std::shared_ptr<ViewAccessibility> view, std::uint32_t id) : NodeObject(std::move(view), id) {}
  // A new reference to the element for `node` of `tree` (null when out of memory).
  static IRawElementProviderSimple* For(const std::shared_ptr<ViewAccessibility>& view, const SemanticsSnapshot& tree,
                                        const AccessibleNode& node);

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override;

  // IRawElementProviderFragment
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** to) override;
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) override;
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* box) override;
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** roots) override;
  HRESULT STDMETHODCALLTYPE SetFocus() override;
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** root) override;

  // IRawElementProviderFragmentRoot
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** at) override;
  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** focused) override;

  // IInvokeProvider
  HRESULT STDMETHODCALLTYPE Invoke() override;

  // ISelectionProvider
  HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** result) override;
  HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* result) override;
  HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* result) override;

  // ISelectionItemProvider
  HRESULT STDMETHODCALLTYPE Select() override;
  HRESULT STDMETHODCALLTYPE AddToSelection() override;
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override;
  HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* result) override;
  HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** result) override;

  // IScrollProvider
  HRESULT STDMETHODCALLTYPE Scroll(int horizontalAmount, int verticalAmount) override;
  HRESULT STDMETHODCALLTYPE SetScrollPercent(double horizontalPercent, double verticalPercent) override;
  HRESULT STDMETHODCALLTYPE get_HorizontalScrollPercent(double* result) override;
  HRESULT STDMETHODCALLTYPE get_VerticalScrollPercent(double* result) override;
  HRESULT STDMETHODCALLTYPE get_HorizontalViewSize(double* result) override;
  HRESULT STDMETHODCALLTYPE get_VerticalViewSize(double* result) override;
  HRESULT STDMETHODCALLTYPE get_HorizontallyScrollable(BOOL* result) override;
  HRESULT STDMETHODCALLTYPE get_VerticallyScrollable(BOOL* result) override;

  // IScrollItemProvider
  HRESULT STDMETHODCALLTYPE ScrollIntoView() override;

  // IWindowProvider
  HRESULT STDMETHODCALLTYPE SetVisualState(int state) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE WaitForInputIdle(int milliseconds, BOOL* result) override;
  HRESULT STDMETHODCALLTYPE get_CanMaximize(BOOL* result) override;
  HRESULT STDMETHODCALLTYPE get_CanMinimize(BOOL* result) override;
  HRESULT STDMETHODCALLTYPE get_IsModal(BOOL* result) override;
  HRESULT STDMETHODCALLTYPE get_WindowVisualState(int* result) override;
  HRESULT STDMETHODCALLTYPE get_WindowInteractionState(int* result) override;
  HRESULT STDMETHODCALLTYPE get_IsTopmost(BOOL* result) override;

 private:
  void* Interface(REFIID riid) override;
  // The node of the moment's tree, for `use`; "not available" once it has gone.
  template <typename Use>
  HRESULT Read(Use&& use) const {
    return WithNode(uia::kElementNotAvailable, std::forward<Use>(use));
  }
  IRawElementProviderFragment* FragmentFor(const SemanticsSnapshot& tree, const AccessibleNode& node) const;
  bool IsRoot(const SemanticsSnapshot& tree, const AccessibleNode& node) const { return &node == tree.root(); }
  using NodeObject::IsRoot;
  // Queues `action` if the node offers it.
  HRESULT Act(int action, float argument = 0);
  HRESULT ScrollTo(float offset);
};

// Whether the element of `node` answers `pattern`.
bool OffersPattern(const AccessibleNode& node, PATTERNID pattern);
// The control type of `node` (the root is the window's pane).
CONTROLTYPEID ControlTypeOf(const AccessibleNode& node);

}  // namespace kv::win32
