/*
 * Answers MSAA calls about one node of a semantics tree, found by id in the snapshot current at
 * each call, so an object keeps no node pointer between calls. Methods given a child VARIANT
 * resolve it through ReadChild, which builds on Read; both run a lambda while the snapshot is
 * held. Nodes go back to the client as new objects from ObjectFor, or as CHILDID_SELF where
 * Express finds the object itself. Actions are not carried out here but handed to the view through
 * Request. MsaaChildren walks the child ids with its own cursor and looks its node up again in
 * each Next and Skip.
 */
#include "engine/accessibility/msaa_element.h"

#include <algorithm>
#include <new>
#include <string>

namespace kv::win32 {
namespace {

// Said by COM for an object whose window has gone.
constexpr HRESULT kGone = CO_E_OBJNOTCONNECTED;

// MSAA has no heading role; readers take the role texts "h1" to "h6" (as markup names
// them) for headings, so a heading's role is that text.
void SetRole(const AccessibleNode& node, bool root, VARIANT* role) {
  if (!root && node.headingLevel > 0) {
    // The snapshot keeps only levels 1 to 6 and turns others into 0, so one digit is enough: level
    // 3 gives '0' + 3 = '3' and the text "h3".
    const wchar_t text[3] = {L'h', static_cast<wchar_t>(L'0' + node.headingLevel), 0};
    role->vt = VT_BSTR;
    // A failed allocation leaves a null string under VT_BSTR; get_accRole looks for just that pair
    // to report it.
    role->bstrVal = SysAllocString(text);
    return;
  }
  role->vt = VT_I4;
  if (root) {
    role->lVal = ROLE_SYSTEM_CLIENT;
    return;
  }
  switch (node.role) {
    case KV_APP_ROLE_SCROLL_AREA: role->lVal = ROLE_SYSTEM_PANE; break;
    case KV_APP_ROLE_BUTTON: role->lVal = ROLE_SYSTEM_PUSHBUTTON; break;
    case KV_APP_ROLE_TAB_LIST: role->lVal = ROLE_SYSTEM_PAGETABLIST; break;
    case KV_APP_ROLE_TAB: role->lVal = ROLE_SYSTEM_PAGETAB; break;
    case KV_APP_ROLE_TEXT: role->lVal = ROLE_SYSTEM_STATICTEXT; break;
    case KV_APP_ROLE_IMAGE: role->lVal = ROLE_SYSTEM_GRAPHIC; break;
    case KV_APP_ROLE_DIALOG: role->lVal = ROLE_SYSTEM_DIALOG; break;
    case KV_APP_ROLE_STATUS: role->lVal = ROLE_SYSTEM_ALERT; break;
    case KV_APP_ROLE_TOOLTIP: role->lVal = ROLE_SYSTEM_TOOLTIP; break;
    case KV_APP_ROLE_DOCUMENT: role->lVal = ROLE_SYSTEM_DOCUMENT; break;
    // KV_APP_ROLE_PANE, the role a node starts with, has no case of its own and ends here with
    // every unlisted role.
    default: role->lVal = ROLE_SYSTEM_PANE; break;
  }
}

// Builds the MSAA bit mask from three sources: the node's states, its offered actions (selectable
// means that it offers SELECT, whether or not it is selected now) and its role. A focused tab that
// offers SELECT thus carries FOCUSED and SELECTABLE together.
long StateOf(const AccessibleNode& node) {
  long state = 0;
  if (node.Has(KV_APP_STATE_FOCUSABLE)) state |= STATE_SYSTEM_FOCUSABLE;
  if (node.Has(KV_APP_STATE_FOCUSED)) state |= STATE_SYSTEM_FOCUSED;
  if (node.Offers(KV_APP_ACTION_SELECT)) state |= STATE_SYSTEM_SELECTABLE;
  if (node.Has(KV_APP_STATE_SELECTED)) state |= STATE_SYSTEM_SELECTED;
  if (node.Has(KV_APP_STATE_DISABLED)) state |= STATE_SYSTEM_UNAVAILABLE;
  if (node.Has(KV_APP_STATE_OFFSCREEN)) state |= STATE_SYSTEM_OFFSCREEN;
  if (node.role == KV_APP_ROLE_TEXT || node.role == KV_APP_ROLE_IMAGE || node.role == KV_APP_ROLE_DOCUMENT) {
    state |= STATE_SYSTEM_READONLY;
  }
  return state;
}

// S_FALSE with no string for what is empty, as clients expect.
HRESULT Text(const std::wstring& text, BSTR* out) {
  // Getters such as get_accName clear their string only if the pointer is there and leave the
  // refusal of null to this check, which is reached only after the node was found.
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Climbs the parent ids from `node` until it meets `ancestor`, so a node is not its own
// descendant. Both must come from `tree`, as they are compared by address. The climb ends because
// the snapshot accepts a node only after its parent, and the root's parent 0 is never a stored id.
bool IsDescendant(const SemanticsSnapshot& tree, const AccessibleNode& node, const AccessibleNode& ancestor) {
  for (const AccessibleNode* n = tree.Find(node.parent); n; n = n->parent ? tree.Find(n->parent) : nullptr) {
    if (n == &ancestor) return true;
  }
  return false;
}

VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

}  // namespace

// The cast comes before the conversion to void*, so that the pointer handed out is the address of
// the IAccessible part. IEnumVARIANT is left to TearOff, because this object does not implement
// it.
void* MsaaElement::Interface(REFIID riid) {
  if (riid == IID_IDispatch || riid == __uuidof(IAccessible)) return static_cast<IAccessible*>(this);
  return nullptr;
}

// Makes a fresh enumerator at position 0 for each request. Null means either an interface not
// offered here or no memory.
void* MsaaElement::TearOff(REFIID riid) {
  if (riid != IID_IEnumVARIANT) return nullptr;
  auto* children = new (std::nothrow) MsaaChildren(this, view_, id_, 0);
  return children ? static_cast<IEnumVARIANT*>(children) : nullptr;
}

// The node and tree given to `use` are references into a snapshot held only until `use` returns;
// nothing may keep them longer.
template <typename Use>
HRESULT MsaaElement::Read(Use&& use) const {
  return WithNode(kGone, std::forward<Use>(use));
}

template <typename Use>
HRESULT MsaaElement::ReadChild(const VARIANT& child, Use&& use) const {
  // Checked before the lookup, so a VARIANT of another type gets E_INVALIDARG even when the window
  // has gone.
  if (child.vt != VT_I4) return E_INVALIDARG;
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode& self) -> HRESULT {
    // CHILDID_SELF is 0, an id no node can have, so it cannot hide a real child. Negative values
    // are refused below before the cast, which would turn -1 into the id 4294967295.
    if (child.lVal == CHILDID_SELF) return use(tree, self);
    // Any node by its id, as events name them; only from the root or an ancestor.
    const AccessibleNode* named = child.lVal > 0 ? tree.Find(static_cast<std::uint32_t>(child.lVal)) : nullptr;
    // The object for node 3 accepts id 7 only if 7's chain of parents reaches 3; an unknown id and
    // a node elsewhere in the tree get the same answer.
    if (named == nullptr || !IsDescendant(tree, *named, self)) return E_INVALIDARG;
    return use(tree, *named);
  });
}

IDispatch* MsaaElement::ObjectFor(const SemanticsSnapshot& tree, const AccessibleNode& node) const {
  // The root is stored as 0 rather than by its id, so its object goes on standing for the root
  // when a later tree gives the root another id.
  auto* element = new (std::nothrow) MsaaElement(view_, &node == tree.root() ? 0 : node.id);
  return element ? static_cast<IAccessible*>(element) : nullptr;
}

void MsaaElement::Express(const SemanticsSnapshot& tree, const AccessibleNode& self, const AccessibleNode& node,
                          VARIANT* out) const {
  VariantInit(out);
  // Compared by address, so both nodes must come from the same snapshot. CHILDID_SELF spares the
  // client a second object for the one it is already asking.
  if (&node == &self) {
    out->vt = VT_I4;
    out->lVal = CHILDID_SELF;
    return;
  }
  if (IDispatch* object = ObjectFor(tree, node)) {
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
  }
}

HRESULT MsaaElement::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT MsaaElement::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode& node) -> HRESULT {
    // The root has no parent in the tree, so the step upwards leaves it for the window; without
    // the system function the answer is S_FALSE and a null parent.
    if (&node == tree.root()) {
      // The client area's parent is the window's own standard object.
      const auto fromWindow = view_->api().accessibleObjectFromWindow;
      if (fromWindow == nullptr) return S_FALSE;
      return fromWindow(view_->window(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                        reinterpret_cast<void**>(parent));
    }
    const AccessibleNode* above = tree.Find(node.parent);
    if (above == nullptr) return S_FALSE;
    *parent = ObjectFor(tree, *above);
    return *parent ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT MsaaElement::get_accChildCount(long* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  // A child's id is listed only when the child itself is stored, so this count matches what a full
  // walk by the enumerator yields in the same tree.
  return Read([&](const SemanticsSnapshot&, const AccessibleNode& node) {
    *count = static_cast<long>(node.children.size());
    return S_OK;
  });
}

// The number is a node id and not a position: 2 asks for the node with id 2, not for the second
// child. CHILDID_SELF yields a new object for this same node.
HRESULT MsaaElement::get_accChild(VARIANT child, IDispatch** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  return ReadChild(child, [&](const SemanticsSnapshot& tree, const AccessibleNode& node) {
    *out = ObjectFor(tree, node);
    return *out ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT MsaaElement::get_accName(VARIANT child, BSTR* name) {
  if (name) *name = nullptr;
  return ReadChild(child, [&](const SemanticsSnapshot&, const AccessibleNode& node) { return Text(node.name, name); });
}

HRESULT MsaaElement::get_accValue(VARIANT child, BSTR* value) {
  if (value) *value = nullptr;
  return ReadChild(child, [&](const SemanticsSnapshot&, const AccessibleNode& node) { return Text(node.value, value); });
}

HRESULT MsaaElement::get_accDescription(VARIANT child, BSTR* description) {
  if (description) *description = nullptr;
  return ReadChild(child,
                   [&](const SemanticsSnapshot&, const AccessibleNode& node) { return Text(node.description, description); });
}

HRESULT MsaaElement::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  // VariantInit overwrites without freeing, as an out parameter may arrive uninitialized; it also
  // leaves VT_EMPTY for the paths that fail.
  VariantInit(role);
  return ReadChild(child, [&](const SemanticsSnapshot& tree, const AccessibleNode& node) {
    SetRole(node, &node == tree.root(), role);
    return role->vt == VT_BSTR && role->bstrVal == nullptr ? E_OUTOFMEMORY : S_OK;
  });
}

HRESULT MsaaElement::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  VariantInit(state);
  return ReadChild(child, [&](const SemanticsSnapshot&, const AccessibleNode& node) {
    state->vt = VT_I4;
    state->lVal = StateOf(node);
    return S_OK;
  });
}

HRESULT MsaaElement::get_accHelp(VARIANT child, BSTR* help) { return get_accDescription(child, help); }

// Looks up no node, so the answer is the same for every child and also after the window has gone.
HRESULT MsaaElement::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file) *file = nullptr;
  if (topic) *topic = 0;
  return S_FALSE;
}

HRESULT MsaaElement::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  if (shortcut) *shortcut = nullptr;
  // No control has a shortcut of its own: keys move the focus and press what has it.
  return ReadChild(child, [&](const SemanticsSnapshot&, const AccessibleNode&) { return Text({}, shortcut); });
}

HRESULT MsaaElement::get_accFocus(VARIANT* focus) {
  if (focus == nullptr) return E_POINTER;
  VariantInit(focus);
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode& self) {
    const AccessibleNode* focused = tree.Focused();
    // Focus elsewhere in the tree is none of this object's business: it answers S_FALSE and
    // VT_EMPTY unless the focused node is itself or below it.
    if (focused == nullptr || (focused != &self && !IsDescendant(tree, *focused, self))) return S_FALSE;
    Express(tree, self, *focused, focus);
    return S_OK;
  });
}

HRESULT MsaaElement::get_accSelection(VARIANT* selection) {
  if (selection == nullptr) return E_POINTER;
  VariantInit(selection);
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode& self) {
    // Looks at direct children only and stops at the first selected one, in tree order.
    for (std::uint32_t id : self.children) {
      const AccessibleNode* child = tree.Find(id);
      if (child && child->Has(KV_APP_STATE_SELECTED)) {
        Express(tree, self, *child, selection);
        return S_OK;
      }
    }
    return S_FALSE;
  });
}

HRESULT MsaaElement::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (action) *action = nullptr;
  return ReadChild(child, [&](const SemanticsSnapshot&, const AccessibleNode& node) {
    // PRESS goes before SELECT, in the same order as in accDoDefaultAction; change both together,
    // or the name told to the client will differ from the action performed.
    if (node.Offers(KV_APP_ACTION_PRESS)) return Text(L"Press", action);
    if (node.Offers(KV_APP_ACTION_SELECT)) return Text(L"Select", action);
    return S_FALSE;
  });
}

// Focus is handled before selection, and a node that does not offer a requested action ends the
// call with S_FALSE there. Taking and adding a selection lead to the same SELECT request. Flags
// outside these three request nothing and give S_FALSE. Requests carry the node's real id, for the
// root too, and not the 0 its object stores.
HRESULT MsaaElement::accSelect(long flags, VARIANT child) {
  return ReadChild(child, [&](const SemanticsSnapshot&, const AccessibleNode& node) {
    bool done = false;
    if ((flags & SELFLAG_TAKEFOCUS) != 0) {
      if (!node.Offers(KV_APP_ACTION_FOCUS)) return S_FALSE;
      done = view_->Request(node.id, KV_APP_ACTION_FOCUS);
    }
    if ((flags & (SELFLAG_TAKESELECTION | SELFLAG_ADDSELECTION)) != 0) {
      if (!node.Offers(KV_APP_ACTION_SELECT)) return S_FALSE;
      done = view_->Request(node.id, KV_APP_ACTION_SELECT);
    }
    return done ? S_OK : S_FALSE;
  });
}

HRESULT MsaaElement::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  *left = *top = *width = *height = 0;
  return ReadChild(child, [&](const SemanticsSnapshot&, const AccessibleNode& node) {
    // The view gives edges while MSAA wants a corner and a size: left 100 and right 340 become
    // left 100 and width 240.
    const RECT box = view_->ScreenRect(node);
    *left = box.left;
    *top = box.top;
    *width = box.right - box.left;
    *height = box.bottom - box.top;
    return S_OK;
  });
}

HRESULT MsaaElement::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  VariantInit(end);
  return ReadChild(start, [&](const SemanticsSnapshot& tree, const AccessibleNode& node) -> HRESULT {
    const AccessibleNode* to = nullptr;
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
        if (!node.children.empty()) to = tree.Find(node.children.front());
        break;
      case NAVDIR_LASTCHILD:
        if (!node.children.empty()) to = tree.Find(node.children.back());
        break;
      // The spatial directions follow the order of the children, not their places on screen: down
      // and right mean the next sibling, up and left the previous one.
      case NAVDIR_NEXT:
      case NAVDIR_DOWN:
      case NAVDIR_RIGHT:
        to = tree.Sibling(node, 1);
        break;
      case NAVDIR_PREVIOUS:
      case NAVDIR_UP:
      case NAVDIR_LEFT:
        to = tree.Sibling(node, -1);
        break;
      default:
        return E_INVALIDARG;
    }
    // No child, or no sibling past the first or last one, is an ordinary end of the walk and not
    // an error.
    if (to == nullptr) return S_FALSE;
    end->vt = VT_DISPATCH;
    end->pdispVal = ObjectFor(tree, *to);
    return end->pdispVal ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT MsaaElement::accHitTest(long left, long top, VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  VariantInit(child);
  return Read([&](const SemanticsSnapshot& tree, const AccessibleNode& self) {
    float x = 0, y = 0;
    // The client passes screen pixels, while the boxes in the tree are in logical pixels of the
    // view; compare only after this conversion.
    view_->ToLogical(POINT{left, top}, x, y);
    const AccessibleNode* hit = tree.HitTest(x, y);
    // The search covers the whole tree, so its result counts only if it lies below this object.
    // Otherwise this node's own box decides between CHILDID_SELF and nothing.
    if (hit && hit != &self && IsDescendant(tree, *hit, self)) {
      Express(tree, self, *hit, child);
      return S_OK;
    }
    if (x >= self.x && y >= self.y && x < self.x + self.width && y < self.y + self.height) {
      *child = Self();
      return S_OK;
    }
    return S_FALSE;
  });
}

HRESULT MsaaElement::accDoDefaultAction(VARIANT child) {
  return ReadChild(child, [&](const SemanticsSnapshot&, const AccessibleNode& node) {
    int action;
    // Tested in the order get_accDefaultAction uses, so a node offering both is pressed. With
    // neither there is no default action, and nothing is requested.
    if (node.Offers(KV_APP_ACTION_PRESS)) action = KV_APP_ACTION_PRESS;
    else if (node.Offers(KV_APP_ACTION_SELECT)) action = KV_APP_ACTION_SELECT;
    else return DISP_E_MEMBERNOTFOUND;
    // Carried out on the UI thread, after this returns.
    return view_->Request(node.id, action) ? S_OK : kGone;
  });
}

MsaaChildren::MsaaChildren(MsaaElement* owner, std::shared_ptr<ViewAccessibility> view, std::uint32_t id, ULONG cursor)
    : owner_(owner), view_(std::move(view)), id_(id), cursor_(cursor) {
  // Keeps the owner alive as long as the enumerator, which passes out the owner's interfaces and
  // calls its ObjectFor; the destructor gives this reference back.
  owner_->AddRef();
}

MsaaChildren::~MsaaChildren() { owner_->Release(); }

void* MsaaChildren::Interface(REFIID riid) {
  if (riid == IID_IEnumVARIANT) return static_cast<IEnumVARIANT*>(this);
  // Every other interface is the owner's (one COM identity).
  if (riid == IID_IDispatch || riid == __uuidof(IAccessible)) return static_cast<IAccessible*>(owner_);
  return nullptr;
}

HRESULT MsaaChildren::Next(ULONG count, VARIANT* items, ULONG* fetched) {
  if (fetched) *fetched = 0;
  if (items == nullptr) return E_POINTER;
  // One snapshot serves the whole call, so the child list cannot change under the loop. The cursor
  // is a position, and the next call applies it to the list of that moment.
  const std::shared_ptr<const SemanticsSnapshot> tree = view_->snapshot();
  const AccessibleNode* self = view_->connected() ? tree->At(id_) : nullptr;
  if (self == nullptr) return kGone;
  std::lock_guard lock(mutex_);
  ULONG given = 0;
  while (given < count && cursor_ < self->children.size()) {
    const AccessibleNode* child = tree->Find(self->children[cursor_++]);
    // An id that is not found moves the cursor but takes no slot in `items`, so the filled slots
    // stay contiguous.
    if (child == nullptr) continue;
    VariantInit(&items[given]);
    items[given].pdispVal = owner_->ObjectFor(*tree, *child);
    if (items[given].pdispVal == nullptr) {
      // The client gets nothing on failure, so the objects already made are released here. The
      // failed slot needs no clearing, since its type is set only after its object exists.
      for (ULONG i = 0; i < given; ++i) VariantClear(&items[i]);
      return E_OUTOFMEMORY;
    }
    items[given].vt = VT_DISPATCH;
    ++given;
  }
  if (fetched) *fetched = given;
  // With 5 children, the cursor at 3 and a count of 4, two items are given and the answer is
  // S_FALSE; a count of 0 gives S_OK.
  return given == count ? S_OK : S_FALSE;
}

HRESULT MsaaChildren::Skip(ULONG count) {
  const std::shared_ptr<const SemanticsSnapshot> tree = view_->snapshot();
  const AccessibleNode* self = view_->connected() ? tree->At(id_) : nullptr;
  if (self == nullptr) return kGone;
  std::lock_guard lock(mutex_);
  const ULONG total = static_cast<ULONG>(self->children.size());
  // The inner min keeps the unsigned subtraction from wrapping when a newer tree has fewer
  // children than the cursor: total 2 and cursor 3 leave 2 - 2 = 0. With total 5, cursor 3 and
  // count 4, it skips min(2, 4) = 2 and returns S_FALSE.
  const ULONG skipped = std::min(total - std::min(total, cursor_), count);
  cursor_ += skipped;
  return skipped == count ? S_OK : S_FALSE;
}

// Needs no node, so it succeeds even after the window has gone.
HRESULT MsaaChildren::Reset() {
  std::lock_guard lock(mutex_);
  cursor_ = 0;
  return S_OK;
}

HRESULT MsaaChildren::Clone(IEnumVARIANT** copy) {
  if (copy == nullptr) return E_POINTER;
  // Held while the cursor is read, so the copy starts at a settled position; from then on the two
  // move independently, and the copy takes its own reference to the owner.
  std::lock_guard lock(mutex_);
  auto* children = new (std::nothrow) MsaaChildren(owner_, view_, id_, cursor_);
  *copy = children;
  return children ? S_OK : E_OUTOFMEMORY;
}

}  // namespace kv::win32
