#pragma once
// The long-lived tree behind the views. A node is created for a view, updated in place
// when a rebuild describes a view of the same type and key at its place, and destroyed
// otherwise. It holds the layout result and the toolkit's own state for its view.
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "portable/raster/geometry.h"
#include "toolkit/core/constraints.h"
#include "toolkit/core/interaction_motion.h"
#include "toolkit/core/node_handle.h"
#include "toolkit/core/view.h"
#include "toolkit/theme/state_layer.h"

namespace kv::ui {

class UiRuntime;
struct Theme;

// What a view's build sees: the runtime it belongs to, and its place in the tree.
class BuildContext {
 public:
  virtual ~BuildContext() = default;
  virtual UiRuntime& runtime() const = 0;
  const Theme& theme() const;
};

// Base for per-node state kept by a view type (scroll offsets, text layout caches...).
struct NodeLocal {
  virtual ~NodeLocal() = default;
};

class Node : public BuildContext {
 public:
  explicit Node(ViewPtr view);
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  UiRuntime& runtime() const override { return *runtime_; }
  const View& view() const { return *view_; }
  const ViewPtr& viewPtr() const { return view_; }
  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node& child(size_t i) const { return *children_[i]; }
  size_t childCount() const { return children_.size(); }

  // Layout result, relative to the parent.
  Point offset;
  Size size;
  Rect bounds() const { return {offset.x, offset.y, size.width, size.height}; }
  Rect localBounds() const { return {0, 0, size.width, size.height}; }
  Point GlobalOffset() const;
  Rect GlobalBounds() const;

  Size Layout(const Constraints& constraints);
  void Paint(PaintContext& paint) const;
  void PaintChildren(PaintContext& paint) const;

  // Hover, press and keyboard focus of a pressable node (focused: drawn with a ring).
  InteractionState interaction;
  // How that state is shown moving: the state layer fading, the press ripple.
  InteractionMotion motion;

  template <typename T>
  T& Local() {
    if (!local_) local_ = std::make_unique<T>();
    return static_cast<T&>(*local_);
  }

  // A new node for `view`, not yet mounted.
  static std::unique_ptr<Node> For(ViewPtr view);

  // Rebuild machinery.
  void Mount(Node* parent, UiRuntime* runtime);
  void Update(ViewPtr view);
  virtual void Rebuild();
  void MarkNeedsBuild();
  bool needsBuild() const { return needsBuild_; }
  int depth() const { return depth_; }
  // Unique in the process for this node's lifetime, never 0 (names it in the semantics tree).
  std::uint32_t serial() const { return serial_; }

  static bool CanUpdate(const View& old, const View& next) {
    return typeid(old) == typeid(next) && old.key == next.key;
  }

 protected:
  // Describes the children again from `views`, keeping nodes that can be updated.
  void ReconcileChildren(Views views);
  virtual void OnMount() {}
  virtual void OnUnmount() {}
  virtual void OnViewChanged() {}

  bool needsBuild_ = true;

 private:
  void Unmount();

  ViewPtr view_;
  Node* parent_ = nullptr;
  UiRuntime* runtime_ = nullptr;
  int depth_ = 0;
  std::uint32_t serial_;
  std::vector<std::unique_ptr<Node>> children_;
  std::unique_ptr<NodeLocal> local_;
  // Shared with the handles taken to this node; made when the first one is taken.
  std::shared_ptr<Node*> anchor_;
  friend class NodeHandle;
};

// Node of a StatelessView: one child, from build().
class StatelessNode : public Node {
 public:
  using Node::Node;
  void Rebuild() override;
};

// Node of a StatefulView: owns the state object, whose build() gives the one child.
class StatefulNode : public Node {
 public:
  using Node::Node;
  ~StatefulNode() override;
  ViewState& state() const { return *state_; }
  void Rebuild() override;

 protected:
  void OnMount() override;
  void OnUnmount() override;

 private:
  std::shared_ptr<ViewState> state_;
};

}  // namespace kv::ui
