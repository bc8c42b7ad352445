#pragma once
// The base of the objects that stand for one node of the view's tree (MSAA's and UI
// Automation's): the COM part, and the one way every call finds its node, in the tree of
// the moment.
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/accessibility/com_object.h"
#include "engine/accessibility/view_accessibility.h"

namespace kv::win32 {

template <typename... Interfaces>
class NodeObject : public ComObject<Interfaces...> {
 protected:
  // `id` 0 stands for the root, whatever its id in the tree of the moment.
  NodeObject(std::shared_ptr<ViewAccessibility> view, std::uint32_t id) : view_(std::move(view)), id_(id) {}

  // Calls `use(tree, node)` with this object's node in the tree published last and
  // returns its answer; returns `gone` without calling it once the node or the window has
  // gone. The tree is held for the call only.
  template <typename Use>
  HRESULT WithNode(HRESULT gone, Use&& use) const {
    const std::shared_ptr<const SemanticsSnapshot> tree = view_->snapshot();
    const AccessibleNode* node = view_->connected() ? tree->At(id_) : nullptr;
    if (node == nullptr) return gone;
    return use(*tree, *node);
  }

  bool IsRoot() const { return id_ == 0; }

  const std::shared_ptr<ViewAccessibility> view_;
  const std::uint32_t id_;
};

}  // namespace kv::win32
