#pragma once
// A reference to a node that may outlive it: it gives the node while the node lives and
// null once it has been destroyed, so whatever keeps one (the focus, the hovered control,
// a dialog's opener) never has to be told that the node went.
#include <memory>

namespace kv::ui {

class Node;

class NodeHandle {
 public:
  NodeHandle() = default;
  NodeHandle(Node* node);  // NOLINT(google-explicit-constructor): a handle stands for its node
  NodeHandle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  Node* get() const { return anchor_ ? *anchor_ : nullptr; }
  Node* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // It was given a node, and that node has been destroyed since.
  bool expired() const { return anchor_ && !*anchor_; }

  friend bool operator==(const NodeHandle& a, const Node* b) { return a.get() == b; }

 private:
  // Shared with the node, which sets it to null as it is destroyed.
  std::shared_ptr<Node* const> anchor_;
};

}  // namespace kv::ui
