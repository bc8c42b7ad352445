#include "toolkit/core/semantics_tree.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "toolkit/core/node.h"
#include "toolkit/core/overlay_views.h"
#include "toolkit/core/scroll_state.h"
#include "toolkit/core/ui_runtime.h"

namespace kv::ui {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.right(), b.right());
  const float bottom = std::min(a.bottom(), b.bottom());
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// What automation ids are made of: the keys of the views a node is inside (its own
// included). The first node under a key takes the keys' path; the others under it add their
// role and how many of that role came before them there.
struct KeyScope {
  std::string path;
  bool taken = false;
  std::map<SemanticsRole, int> counts;
};

std::string Joined(const std::string& path, const std::string& part) { return path.empty() ? part : path + "/" + part; }

struct Walker {
  UiRuntime& runtime;
  std::vector<SemanticsNode> nodes;
  std::vector<Node*> sources;  // the node each entry was made from

  // What `node` stands for, if anything: its own description, else a button for a
  // pressable view, a scroll area for a scrolling one.
  static bool Info(const Node& node, SemanticsInfo& info) {
    if (node.view().Describe(node, info)) return true;
    if (const Interaction* pressable = node.view().interaction()) {
      info.role = SemanticsRole::Button;
      info.name = pressable->tooltip;  // an icon-only button's only name; texts inside win
      info.mergesDescendants = true;
      return true;
    }
    if (node.view().scrolls()) {
      info.role = SemanticsRole::ScrollArea;
      return true;
    }
    return false;
  }

  // The texts under a merging node, joined by spaces, in reading order.
  static void CollectNames(const Node& node, std::string& out) {
    for (const auto& child : node.children()) {
      SemanticsInfo info;
      if (child->view().Describe(*child, info) && !info.name.empty()) {
        if (!out.empty()) out += ' ';
        out += info.name;
        continue;
      }
      CollectNames(*child, out);
    }
  }

  static Node* ScrollerAbove(const Node& node) {
    for (Node* n = node.parent(); n; n = n->parent()) {
      if (n->view().scrolls()) return n;
    }
    return nullptr;
  }

  size_t Add(Node& node, SemanticsInfo info, size_t parent, const Rect& visible, KeyScope& scope) {
    SemanticsNode out;
    out.id = node.serial();
    out.role = info.role;
    out.value = std::move(info.value);
    out.description = std::move(info.description);
    out.headingLevel = info.headingLevel;
    out.bounds = node.GlobalBounds();
    if (info.mergesDescendants) {
      std::string texts;
      CollectNames(node, texts);
      out.name = texts.empty() ? std::move(info.name) : std::move(texts);
    } else {
      out.name = std::move(info.name);
    }

    using namespace semantics_state;
    const Interaction* pressable = node.view().interaction();
    if (pressable) {
      if (!pressable->onPress) out.states |= kDisabled;
      if (pressable->onPress) {
        out.actions |= ActionBit(info.role == SemanticsRole::Tab ? SemanticsAction::Select : SemanticsAction::Press);
        if (pressable->focusable) {
          out.states |= kFocusable;
          out.actions |= ActionBit(SemanticsAction::Focus);
        }
      }
    }
    // A reader can put the focus on the page it reads, as the window's activation does.
    if (info.role == SemanticsRole::Document) {
      out.states |= kFocusable;
      out.actions |= ActionBit(SemanticsAction::Focus);
    }
    if (runtime.focused() == &node) out.states |= kFocused;
    if (info.selected) out.states |= kSelected;
    if (info.modal) {
      out.states |= kModal;
      out.actions |= ActionBit(SemanticsAction::Dismiss);
    }
    if (Intersect(out.bounds, visible).width <= 0 || Intersect(out.bounds, visible).height <= 0) {
      out.states |= kOffscreen;
    }
    if (ScrollerAbove(node)) out.actions |= ActionBit(SemanticsAction::ScrollIntoView);
    if (node.view().scrolls()) {
      const auto& scroll = node.Local<ScrollState>();
      out.scrollOffset = scroll.offset;
      out.scrollViewport = scroll.viewportExtent;
      out.scrollMax = std::max(0.0f, scroll.contentExtent - scroll.viewportExtent);
      if (out.scrollMax > 0) out.actions |= ActionBit(SemanticsAction::ScrollTo);
    }

    if (nodes.empty()) {
      out.automationId = RoleWord(out.role);
    } else if (!std::exchange(scope.taken, true)) {
      out.automationId = scope.path;
    } else {
      out.automationId = Joined(scope.path, RoleWord(out.role) + std::to_string(scope.counts[out.role]++));
    }
    if (!nodes.empty()) out.parent = nodes[parent].id;

    nodes.push_back(std::move(out));
    sources.push_back(&node);
    return nodes.size() - 1;
  }

  void Walk(Node& node, size_t parent, Rect visible, KeyScope& outer) {
    KeyScope keyed;
    KeyScope& scope = node.view().key.empty() ? outer : keyed;
    if (!node.view().key.empty()) keyed.path = Joined(outer.path, node.view().key);
    SemanticsInfo info;
    size_t here = parent;
    bool merges = false;
    if (Info(node, info)) {
      merges = info.mergesDescendants;
      here = Add(node, std::move(info), parent, visible, scope);
    }
    if (merges) return;
    if (node.view().clipsHits()) visible = Intersect(visible, node.GlobalBounds());
    for (const auto& child : node.children()) Walk(*child, here, visible, scope);
  }

  void WalkRoot() {
    Node* root = runtime.root();
    if (!root) return;
    SemanticsInfo info;
    info.role = SemanticsRole::Pane;
    info.name = runtime.title();
    const Rect window{0, 0, runtime.viewport().width, runtime.viewport().height};
    KeyScope scope{.path = {}, .taken = true, .counts = {}};
    const size_t here = Add(*root, std::move(info), 0, window, scope);
    // Under a modal layer nothing can be reached, so nothing there is read out either: the
    // tree starts at the topmost one.
    auto first = root->children().begin();
    for (auto it = root->children().begin(); it != root->children().end(); ++it) {
      if (dynamic_cast<const ModalLayer*>(&(*it)->view())) first = it;
    }
    for (auto it = first; it != root->children().end(); ++it) Walk(**it, here, window, scope);
    // The window's content takes the focus, and says so, when nothing inside has it: a
    // reader then always has somewhere to be.
    using namespace semantics_state;
    nodes[here].states |= kFocusable;
    if (std::none_of(nodes.begin(), nodes.end(), [](const SemanticsNode& n) { return (n.states & kFocused) != 0; })) {
      nodes[here].states |= kFocused;
    }
  }
};

}  // namespace

const char* RoleWord(SemanticsRole role) {
  switch (role) {
    case SemanticsRole::Pane: return "pane";
    case SemanticsRole::ScrollArea: return "scroll-area";
    case SemanticsRole::Button: return "button";
    case SemanticsRole::TabList: return "tab-list";
    case SemanticsRole::Tab: return "tab";
    case SemanticsRole::Text: return "text";
    case SemanticsRole::Image: return "image";
    case SemanticsRole::Dialog: return "dialog";
    case SemanticsRole::Status: return "status";
    case SemanticsRole::Tooltip: return "tooltip";
    case SemanticsRole::Document: return "document";
  }
  return "node";
}

std::vector<SemanticsNode> DescribeSemantics(UiRuntime& runtime) {
  runtime.Update();
  Walker walker{runtime, {}, {}};
  walker.WalkRoot();
  return std::move(walker.nodes);
}

bool PerformSemanticsAction(UiRuntime& runtime, std::uint32_t id, SemanticsAction action, float argument) {
  runtime.Update();
  Walker walker{runtime, {}, {}};
  walker.WalkRoot();
  const auto found = std::find_if(walker.nodes.begin(), walker.nodes.end(),
                                  [id](const SemanticsNode& n) { return n.id == id; });
  if (found == walker.nodes.end() || (found->actions & ActionBit(action)) == 0) return false;
  Node* node = walker.sources[size_t(found - walker.nodes.begin())];
  switch (action) {
    case SemanticsAction::Press:
    case SemanticsAction::Select: {
      // As a click: focus moves without the ring, then the press.
      const Interaction* pressable = node->view().interaction();
      auto onPress = pressable->onPress;
      if (pressable->focusable) runtime.SetFocus(node, false);
      onPress();
      return true;
    }
    case SemanticsAction::Focus:
      // As the keyboard: a control shows its ring; a document holds the focus unseen.
      runtime.SetFocus(node, node->view().interaction() != nullptr);
      return true;
    case SemanticsAction::ScrollIntoView:
      runtime.RevealNode(node);
      return true;
    case SemanticsAction::Dismiss: {
      // Only the top dialog takes input, so only it can be dismissed.
      const auto top = std::find_if(walker.nodes.rbegin(), walker.nodes.rend(), [](const SemanticsNode& n) {
        return (n.states & semantics_state::kModal) != 0;
      });
      if (top->id != id) return false;
      runtime.CloseDialog();
      return true;
    }
    case SemanticsAction::ScrollTo:
      runtime.ScrollTo(node, argument);
      return true;
  }
  return false;
}

}  // namespace kv::ui
