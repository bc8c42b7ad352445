#pragma once
// Views are immutable descriptions of a piece of the screen, rebuilt from state whenever
// it changes. Nodes (node.h) are the long-lived side: they keep what belongs to the
// toolkit (layout, hover, focus, scroll offsets, animations, a view's state) across
// rebuilds, as long as the view at their place keeps its type and key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "portable/raster/geometry.h"
#include "toolkit/core/constraints.h"

namespace kv::ui {

class Node;
class BuildContext;
class PaintContext;
class View;
struct SemanticsInfo;
using ViewPtr = std::shared_ptr<const View>;
using Views = std::vector<ViewPtr>;

// What makes a view pressable. Behaviour only: painting reads the node's interaction
// state (hovered, pressed, focused) and decides how that looks.
struct Interaction {
  std::function<void()> onPress;  // empty: disabled
  std::string tooltip;            // empty: none
  bool focusable = true;
};

class View {
 public:
  virtual ~View() = default;

  // Nodes are reused across rebuilds for views of the same type and key.
  std::string key;

  virtual std::unique_ptr<Node> CreateNode() const;
  // Child descriptions of a layout view (composite views build theirs instead).
  virtual Views Children() const { return {}; }
  // Sizes the node (and lays its children out); the default stacks children at the
  // origin and takes the largest of them.
  virtual Size Layout(Node& node, const Constraints& constraints) const;
  // Records the node's look; the default paints the children in order.
  virtual void Paint(const Node& node, PaintContext& paint) const;
  // Pressable views return their behaviour.
  virtual const Interaction* interaction() const { return nullptr; }
  // Views that scroll their content take the mouse wheel and Page Up/Down.
  virtual bool scrolls() const { return false; }
  // Views that clip their children hide them from hit testing outside the node's box.
  virtual bool clipsHits() const { return false; }
  // Views that mean something to a user of assistive technology fill `info` and return
  // true; layout-only views give no node (pressable and scrolling views get one anyway).
  virtual bool Describe(const Node& /*node*/, SemanticsInfo& /*info*/) const { return false; }
  // Views whose pressable descendants are the choices of one selection (a row of
  // destinations or tabs): while one of them has keyboard focus, Left/Right and Home/End
  // move the focus among them and choose the one reached, as a row of tabs does.
  virtual bool groupsChoices() const { return false; }
};

// A view described by other views.
class StatelessView : public View {
 public:
  virtual ViewPtr build(BuildContext& context) const = 0;
  std::unique_ptr<Node> CreateNode() const override;
};

class ViewState;

// A view with state that lives as long as its node.
class StatefulView : public View {
 public:
  virtual std::shared_ptr<ViewState> createState() const = 0;
  std::unique_ptr<Node> CreateNode() const override;
};

// The state of a StatefulView. Held by shared pointer so that asynchronous work can keep
// it alive across a co_await (KeepAlive) and then ask IsShown() before touching the page.
class ViewState : public std::enable_shared_from_this<ViewState> {
 public:
  virtual ~ViewState() = default;
  virtual ViewPtr build(BuildContext& context) = 0;

  // Applies `change` and asks for the view to be described again on the next frame.
  void RequestRebuild(const std::function<void()>& change = {});
  // Whether the state's view is still on screen (its node is mounted).
  bool IsShown() const { return node_ != nullptr; }
  std::shared_ptr<ViewState> KeepAlive() { return shared_from_this(); }
  // The node's context; only while shown.
  BuildContext& context() const;

 private:
  friend class StatefulNode;
  Node* node_ = nullptr;
};

template <typename T, typename... Args>
std::shared_ptr<const T> Make(Args&&... args) {
  return std::make_shared<const T>(std::forward<Args>(args)...);
}

// `child` under `key`, taking all of its place: its node, and everything inside, lives as
// long as a view with this key stands at the place, and is made anew for another key.
// Assistive technology names what is inside by the keys it is under (semantics_tree.h).
class Keyed : public View {
 public:
  Keyed(std::string key, ViewPtr child) : child(std::move(child)) { this->key = std::move(key); }
  ViewPtr child;
  Views Children() const override { return {child}; }
};

}  // namespace kv::ui
