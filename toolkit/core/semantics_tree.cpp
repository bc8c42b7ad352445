#include "toolkit/core/semantics_tree.h"

#include <algorithm>
#include <map>
#include <string>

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

struct Walker {
  UiRuntime& runtime;
  std::vector<SemanticsNode> nodes;
  std::vector<Node*> sources;  // the node each entry was made from
  // Per published node: how many children of each role it has had so far (automation ids).
  std::vector<std::map<SemanticsRole, int>> roleCounts;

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

  size_t Add(Node& node, SemanticsInfo info, size_t parent, const Rect& visible) {
    SemanticsNode out;
    out.id = node.serial();
    out.role = info.role;
    out.value = std::move(info.value);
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

    // The view's key names it for good; otherwise its place: the parent's id, then the role
    // and how many siblings of that role came before it.
    if (!node.view().key.empty()) {
      out.automationId = node.view().key;
    } else {
      const std::string place =
          std::string(RoleWord(out.role)) +
          (nodes.empty() ? "" : std::to_string(roleCounts[parent][out.role]++));
      out.automationId = nodes.empty() ? place : nodes[parent].automationId + "/" + place;
    }
    if (!nodes.empty()) out.parent = nodes[parent].id;

    nodes.push_back(std::move(out));
    sources.push_back(&node);
    roleCounts.emplace_back();
    return nodes.size() - 1;
  }

  void Walk(Node& node, size_t parent, Rect visible) {
    SemanticsInfo info;
    size_t here = parent;
    bool merges = false;
    if (Info(node, info)) {
      merges = info.mergesDescendants;
      here = Add(node, std::move(info), parent, visible);
    }
    if (merges) return;
    if (node.view().clipsHits()) visible = Intersect(visible, node.GlobalBounds());
    for (const auto& child : node.children()) Walk(*child, here, visible);
  }

  void WalkRoot() {
    Node* root = runtime.root();
    if (!root) return;
    SemanticsInfo info;
    info.role = SemanticsRole::Pane;
    info.name = runtime.title();
    const Rect window{0, 0, runtime.viewport().width, runtime.viewport().height};
    const size_t here = Add(*root, std::move(info), 0, window);
    // Under a modal layer nothing can be reached, so nothing there is read out either: the
    // tree starts at the topmost one.
    auto first = root->children().begin();
    for (auto it = root->children().begin(); it != root->children().end(); ++it) {
      if (dynamic_cast<const ModalLayer*>(&(*it)->view())) first = it;
    }
    for (auto it = first; it != root->children().end(); ++it) Walk(**it, here, window);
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
  }
  return "node";
}

std::vector<SemanticsNode> DescribeSemantics(UiRuntime& runtime) {
  runtime.Update();
  Walker walker{runtime, {}, {}, {}};
  walker.WalkRoot();
  return std::move(walker.nodes);
}

bool PerformSemanticsAction(UiRuntime& runtime, std::uint32_t id, SemanticsAction action, float argument) {
  runtime.Update();
  Walker walker{runtime, {}, {}, {}};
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
      runtime.SetFocus(node, true);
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
