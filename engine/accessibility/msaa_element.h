#pragma once
// One node of the semantics tree as an MSAA object. The view's client object (OBJID_CLIENT)
// is the root; every other node is an object of its own, reachable by its id as a child id
// of the root (as events name it) and enumerated through IEnumVARIANT, so clients never take
// child ids for positions. Each question for IEnumVARIANT gets an enumerator of its own
// (MsaaChildren), so that clients walking the same object never move each other's cursor.
#include <windows.h>
#include <oleacc.h>

#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/accessibility/node_object.h"

namespace kv::win32 {

class MsaaElement final : public NodeObject<IAccessible> {
 public:
  // `id` 0 stands for the root, whatever its id in the tree of the moment.
  MsaaElement(std::shared_ptr<ViewAccessibility> view, std::uint32_t id) : NodeObject(std::move(view), id) {}

  // IDispatch: no type information; clients call IAccessible's methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  // An object for `node` of `tree` (the root's when it is the root), or null when out of memory.
  IDispatch* ObjectFor(const SemanticsSnapshot& tree, const AccessibleNode& node) const;

 private:
  void* Interface(REFIID riid) override;
  void* TearOff(REFIID riid) override;
  // This object's node, for `use`; "not connected" once it has gone.
  template <typename Use>
  HRESULT Read(Use&& use) const;
  // The node `child` names (CHILDID_SELF: this one; another id: a node below this one, as
  // events name them), for `use`.
  template <typename Use>
  HRESULT ReadChild(const VARIANT& child, Use&& use) const;
  // `node` as a VARIANT seen from this object: CHILDID_SELF for itself, else an object.
  void Express(const SemanticsSnapshot& tree, const AccessibleNode& self, const AccessibleNode& node,
               VARIANT* out) const;
};

// The children of one MSAA object, enumerated from a cursor of its own. COM identity is its
// owner's: asked for IUnknown or IAccessible it answers with the owner.
class MsaaChildren final : public ComObject<IEnumVARIANT> {
 public:
  MsaaChildren(MsaaElement* owner, std::shared_ptr<ViewAccessibility> view, std::uint32_t id, ULONG cursor);

  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override;

 private:
  ~MsaaChildren() override;
  void* Interface(REFIID riid) override;
  void* Identity() override { return static_cast<IUnknown*>(static_cast<IAccessible*>(owner_)); }

  MsaaElement* const owner_;  // referenced while the enumerator lives
  const std::shared_ptr<ViewAccessibility> view_;
  const std::uint32_t id_;
  std::mutex mutex_;  // clients may call one enumerator from several threads
  ULONG cursor_;
};

}  // namespace kv::win32
