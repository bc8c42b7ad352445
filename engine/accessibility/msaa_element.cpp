#include "engine/accessibility/msaa_element.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/accessibility/accessibility_libraries.h"

namespace kv::win32 {
namespace {

// Said by COM for an object whose window has gone.
constexpr HRESULT kGone = CO_E_OBJNOTCONNECTED;

long RoleOf(const AccessibleNode& node, bool root) {
  if (root) return ROLE_SYSTEM_CLIENT;
  switch (node.role) {
    case KV_APP_ROLE_SCROLL_AREA: return ROLE_SYSTEM_PANE;
    case KV_APP_ROLE_BUTTON: return ROLE_SYSTEM_PUSHBUTTON;
    case KV_APP_ROLE_TAB_LIST: return ROLE_SYSTEM_PAGETABLIST;
    case KV_APP_ROLE_TAB: return ROLE_SYSTEM_PAGETAB;
    case KV_APP_ROLE_TEXT: return ROLE_SYSTEM_STATICTEXT;
    case KV_APP_ROLE_IMAGE: return ROLE_SYSTEM_GRAPHIC;
    case KV_APP_ROLE_DIALOG: return ROLE_SYSTEM_DIALOG;
    case KV_APP_ROLE_STATUS: return ROLE_SYSTEM_ALERT;
    case KV_APP_ROLE_TOOLTIP: return ROLE_SYSTEM_TOOLTIP;
    default: return ROLE_SYSTEM_PANE;
  }
}

long StateOf(const AccessibleNode& node) {
  long state = 0;
  if (node.Has(KV_APP_STATE_FOCUSABLE)) state |= STATE_SYSTEM_FOCUSABLE;
  if (node.Has(KV_APP_STATE_FOCUSED)) state |= STATE_SYSTEM_FOCUSED;
  if (node.Offers(KV_APP_ACTION_SELECT)) state |= STATE_SYSTEM_SELECTABLE;
  if (node.Has(KV_APP_STATE_SELECTED)) state |= STATE_SYSTEM_SELECTED;
  if (node.Has(KV_APP_STATE_DISABLED)) state |= STATE_SYSTEM_UNAVAILABLE;
  if (node.Has(KV_APP_STATE_OFFSCREEN)) state |= STATE_SYSTEM_OFFSCREEN;
  if (node.role == KV_APP_ROLE_TEXT || node.role == KV_APP_ROLE_IMAGE) state |= STATE_SYSTEM_READONLY;
  return state;
}

// S_FALSE with no string for what is empty, as clients expect.
HRESULT Text(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

bool IsDescendant(const SemanticsSnapshot& tree, const AccessibleNode& node, const AccessibleNode& ancestor) {
  for (const AccessibleNode* n = tree.Find(node.parent); n; n = n->parent ? tree.Find(n->parent) : nullptr) {
    if (n == &ancestor) return true;
  }
  return false;
}

}  // namespace

HRESULT MsaaElement::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
  } else if (riid == IID_IEnumVARIANT) {
    *object = static_cast<IEnumVARIANT*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG MsaaElement::AddRef() { return ++references_; }

ULONG MsaaElement::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT MsaaElement::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT MsaaElement::Resolve(const VARIANT& child, std::shared_ptr<const SemanticsSnapshot>& tree,
                             const AccessibleNode*& node) const {
  node = nullptr;
  if (child.vt != VT_I4) return E_INVALIDARG;
  tree = view_->snapshot();
  if (!view_->connected()) return kGone;
  const AccessibleNode* self = id_ == 0 ? tree->root() : tree->Find(id_);
  if (self == nullptr) return kGone;  // the node went away with a change of the screen
  if (child.lVal == CHILDID_SELF) {
    node = self;
    return S_OK;
  }
  // Any node by its id, as events name them; only from the root or an ancestor.
  const AccessibleNode* named = child.lVal > 0 ? tree->Find(static_cast<std::uint32_t>(child.lVal)) : nullptr;
  if (named == nullptr || !IsDescendant(*tree, *named, *self)) return E_INVALIDARG;
  node = named;
  return S_OK;
}

IDispatch* MsaaElement::ObjectFor(const SemanticsSnapshot& tree, const AccessibleNode& node) const {
  auto* element = new (std::nothrow) MsaaElement(view_, &node == tree.root() ? 0 : node.id);
  return element ? static_cast<IAccessible*>(element) : nullptr;
}

void MsaaElement::Express(const SemanticsSnapshot& tree, const AccessibleNode& node, VARIANT* out) const {
  VariantInit(out);
  const AccessibleNode* self = id_ == 0 ? tree.root() : tree.Find(id_);
  if (&node == self) {
    out->vt = VT_I4;
    out->lVal = CHILDID_SELF;
    return;
  }
  if (IDispatch* object = ObjectFor(tree, node)) {
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
  }
}

HRESULT MsaaElement::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(self, tree, node); FAILED(found)) return found;
  if (node == tree->root()) {
    // The client area's parent is the window's own standard object.
    const auto fromWindow = Accessibility().accessibleObjectFromWindow;
    if (fromWindow == nullptr) return S_FALSE;
    return fromWindow(view_->window(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                      reinterpret_cast<void**>(parent));
  }
  const AccessibleNode* above = tree->Find(node->parent);
  if (above == nullptr) return S_FALSE;
  *parent = ObjectFor(*tree, *above);
  return *parent ? S_OK : E_OUTOFMEMORY;
}

HRESULT MsaaElement::get_accChildCount(long* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(self, tree, node); FAILED(found)) return found;
  *count = static_cast<long>(node->children.size());
  return S_OK;
}

HRESULT MsaaElement::get_accChild(VARIANT child, IDispatch** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(child, tree, node); FAILED(found)) return found;
  *out = ObjectFor(*tree, *node);
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT MsaaElement::get_accName(VARIANT child, BSTR* name) {
  if (name) *name = nullptr;
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(child, tree, node); FAILED(found)) return found;
  return Text(node->name, name);
}

HRESULT MsaaElement::get_accValue(VARIANT child, BSTR* value) {
  if (value) *value = nullptr;
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(child, tree, node); FAILED(found)) return found;
  return Text(node->value, value);
}

HRESULT MsaaElement::get_accDescription(VARIANT child, BSTR* description) {
  if (description) *description = nullptr;
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(child, tree, node); FAILED(found)) return found;
  return Text({}, description);
}

HRESULT MsaaElement::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  VariantInit(role);
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(child, tree, node); FAILED(found)) return found;
  role->vt = VT_I4;
  role->lVal = RoleOf(*node, node == tree->root());
  return S_OK;
}

HRESULT MsaaElement::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  VariantInit(state);
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(child, tree, node); FAILED(found)) return found;
  state->vt = VT_I4;
  state->lVal = StateOf(*node);
  return S_OK;
}

HRESULT MsaaElement::get_accHelp(VARIANT child, BSTR* help) { return get_accDescription(child, help); }

HRESULT MsaaElement::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file) *file = nullptr;
  if (topic) *topic = 0;
  return S_FALSE;
}

HRESULT MsaaElement::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) { return get_accDescription(child, shortcut); }

HRESULT MsaaElement::get_accFocus(VARIANT* focus) {
  if (focus == nullptr) return E_POINTER;
  VariantInit(focus);
  std::shared_ptr<const SemanticsSnapshot> tree = view_->snapshot();
  if (!view_->connected()) return kGone;
  const AccessibleNode* self = id_ == 0 ? tree->root() : tree->Find(id_);
  const AccessibleNode* focused = tree->Focused();
  if (self == nullptr) return kGone;
  if (focused == nullptr || (focused != self && !IsDescendant(*tree, *focused, *self))) return S_FALSE;
  Express(*tree, *focused, focus);
  return S_OK;
}

HRESULT MsaaElement::get_accSelection(VARIANT* selection) {
  if (selection == nullptr) return E_POINTER;
  VariantInit(selection);
  std::shared_ptr<const SemanticsSnapshot> tree = view_->snapshot();
  if (!view_->connected()) return kGone;
  const AccessibleNode* self = id_ == 0 ? tree->root() : tree->Find(id_);
  if (self == nullptr) return kGone;
  for (std::uint32_t id : self->children) {
    const AccessibleNode* child = tree->Find(id);
    if (child && child->Has(KV_APP_STATE_SELECTED)) {
      Express(*tree, *child, selection);
      return S_OK;
    }
  }
  return S_FALSE;
}

HRESULT MsaaElement::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (action) *action = nullptr;
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(child, tree, node); FAILED(found)) return found;
  if (node->Offers(KV_APP_ACTION_PRESS)) return Text(L"Press", action);
  if (node->Offers(KV_APP_ACTION_SELECT)) return Text(L"Select", action);
  return S_FALSE;
}

HRESULT MsaaElement::accSelect(long flags, VARIANT child) {
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(child, tree, node); FAILED(found)) return found;
  bool done = false;
  if ((flags & SELFLAG_TAKEFOCUS) != 0) {
    if (!node->Offers(KV_APP_ACTION_FOCUS)) return S_FALSE;
    done = view_->Request(node->id, KV_APP_ACTION_FOCUS);
  }
  if ((flags & (SELFLAG_TAKESELECTION | SELFLAG_ADDSELECTION)) != 0) {
    if (!node->Offers(KV_APP_ACTION_SELECT)) return S_FALSE;
    done = view_->Request(node->id, KV_APP_ACTION_SELECT);
  }
  return done ? S_OK : S_FALSE;
}

HRESULT MsaaElement::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  *left = *top = *width = *height = 0;
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(child, tree, node); FAILED(found)) return found;
  const RECT box = view_->ScreenRect(*node);
  *left = box.left;
  *top = box.top;
  *width = box.right - box.left;
  *height = box.bottom - box.top;
  return S_OK;
}

HRESULT MsaaElement::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  VariantInit(end);
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(start, tree, node); FAILED(found)) return found;
  const AccessibleNode* to = nullptr;
  switch (direction) {
    case NAVDIR_FIRSTCHILD:
      if (!node->children.empty()) to = tree->Find(node->children.front());
      break;
    case NAVDIR_LASTCHILD:
      if (!node->children.empty()) to = tree->Find(node->children.back());
      break;
    case NAVDIR_NEXT:
    case NAVDIR_DOWN:
    case NAVDIR_RIGHT:
      to = tree->Sibling(*node, 1);
      break;
    case NAVDIR_PREVIOUS:
    case NAVDIR_UP:
    case NAVDIR_LEFT:
      to = tree->Sibling(*node, -1);
      break;
    default:
      return E_INVALIDARG;
  }
  if (to == nullptr) return S_FALSE;
  end->vt = VT_DISPATCH;
  end->pdispVal = ObjectFor(*tree, *to);
  return end->pdispVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT MsaaElement::accHitTest(long left, long top, VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  VariantInit(child);
  std::shared_ptr<const SemanticsSnapshot> tree = view_->snapshot();
  if (!view_->connected()) return kGone;
  const AccessibleNode* self = id_ == 0 ? tree->root() : tree->Find(id_);
  if (self == nullptr) return kGone;
  float x = 0, y = 0;
  view_->ToLogical(POINT{left, top}, x, y);
  const AccessibleNode* hit = tree->HitTest(x, y);
  if (hit && hit != self && IsDescendant(*tree, *hit, *self)) {
    Express(*tree, *hit, child);
    return S_OK;
  }
  if (x >= self->x && y >= self->y && x < self->x + self->width && y < self->y + self->height) {
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
  }
  return S_FALSE;
}

HRESULT MsaaElement::accDoDefaultAction(VARIANT child) {
  std::shared_ptr<const SemanticsSnapshot> tree;
  const AccessibleNode* node;
  if (const HRESULT found = Resolve(child, tree, node); FAILED(found)) return found;
  int action;
  if (node->Offers(KV_APP_ACTION_PRESS)) action = KV_APP_ACTION_PRESS;
  else if (node->Offers(KV_APP_ACTION_SELECT)) action = KV_APP_ACTION_SELECT;
  else return DISP_E_MEMBERNOTFOUND;
  // Carried out on the UI thread, after this returns.
  return view_->Request(node->id, action) ? S_OK : kGone;
}

HRESULT MsaaElement::Next(ULONG count, VARIANT* items, ULONG* fetched) {
  if (fetched) *fetched = 0;
  if (items == nullptr) return E_POINTER;
  std::shared_ptr<const SemanticsSnapshot> tree = view_->snapshot();
  const AccessibleNode* self = id_ == 0 ? tree->root() : tree->Find(id_);
  if (self == nullptr || !view_->connected()) return kGone;
  ULONG given = 0;
  while (given < count && cursor_ < self->children.size()) {
    const AccessibleNode* child = tree->Find(self->children[cursor_++]);
    if (child == nullptr) continue;
    VariantInit(&items[given]);
    items[given].vt = VT_DISPATCH;
    items[given].pdispVal = ObjectFor(*tree, *child);
    if (items[given].pdispVal == nullptr) return E_OUTOFMEMORY;
    ++given;
  }
  if (fetched) *fetched = given;
  return given == count ? S_OK : S_FALSE;
}

HRESULT MsaaElement::Skip(ULONG count) {
  std::shared_ptr<const SemanticsSnapshot> tree = view_->snapshot();
  const AccessibleNode* self = id_ == 0 ? tree->root() : tree->Find(id_);
  const ULONG total = self ? static_cast<ULONG>(self->children.size()) : 0;
  const ULONG skipped = std::min(total - std::min(total, cursor_), count);
  cursor_ += skipped;
  return skipped == count ? S_OK : S_FALSE;
}

HRESULT MsaaElement::Reset() {
  cursor_ = 0;
  return S_OK;
}

HRESULT MsaaElement::Clone(IEnumVARIANT** copy) {
  if (copy == nullptr) return E_POINTER;
  auto* element = new (std::nothrow) MsaaElement(view_, id_);
  if (element == nullptr) return E_OUTOFMEMORY;
  element->cursor_ = cursor_;
  *copy = static_cast<IEnumVARIANT*>(element);
  return S_OK;
}

}  // namespace kv::win32
