/*
 * Turns view descriptions into a tree of long-lived nodes, then lays it out and paints it. Mount
 * and Update both end in Rebuild, which reconciles the view's children with the present nodes and
 * so recurses down the subtree. MarkNeedsBuild instead queues a node with the runtime, to rebuild
 * later. Layout leaves sizes and offsets on the nodes, which painting and the global coordinates
 * read.
 */
#include "toolkit/core/node.h"

#include "toolkit/core/paint_context.h"
#include "toolkit/core/ui_runtime.h"

namespace kv::ui {

const Theme& BuildContext::theme() const { return runtime().theme(); }

// Nodes start with a null view and Node::For fills it in straight after, so a node's constructor
// must not read view().
std::unique_ptr<Node> View::CreateNode() const { return std::make_unique<Node>(nullptr); }
std::unique_ptr<Node> StatelessView::CreateNode() const { return std::make_unique<StatelessNode>(nullptr); }
std::unique_ptr<Node> StatefulView::CreateNode() const { return std::make_unique<StatefulNode>(nullptr); }

Size View::Layout(Node& node, const Constraints& constraints) const {
  Size size{constraints.minWidth, constraints.minHeight};
  for (auto& child : node.children()) {
    // Children lie on top of each other at the origin and the largest extent on each axis wins:
    // with zero minimums, 100x20 and 40x50 give 100x50.
    Size s = child->Layout(constraints);
    child->offset = {};
    size.width = std::max(size.width, s.width);
    size.height = std::max(size.height, s.height);
  }
  return size;
}

void View::Paint(const Node& node, PaintContext& paint) const { node.PaintChildren(paint); }

void ViewState::RequestRebuild(const std::function<void()>& change) {
  // The change is applied even when the state has lost its node; only the rebuild is skipped then.
  if (change) change();
  if (node_) node_->MarkNeedsBuild();
}

BuildContext& ViewState::context() const { return *node_; }

namespace {

// Nodes are made and used on the UI thread only. Kept below 2^31: some consumers of the
// semantics tree take the ids as positive signed numbers.
std::uint32_t NextSerial() {
  static std::uint32_t last = 0;
  last = last >= 0x7FFFFFFEu ? 1 : last + 1;
  return last;
}

}  // namespace

Node::Node(ViewPtr view) : view_(std::move(view)), serial_(NextSerial()) {}

Node::~Node() {
  // Handles let go first: nothing reaches a node while it is being taken apart.
  if (anchor_) *anchor_ = nullptr;
}

NodeHandle::NodeHandle(Node* node) {
  if (!node) return;
  if (!node->anchor_) node->anchor_ = std::make_shared<Node*>(node);
  anchor_ = node->anchor_;
}

std::unique_ptr<Node> Node::For(ViewPtr view) {
  auto node = view->CreateNode();
  node->view_ = std::move(view);
  return node;
}

Point Node::GlobalOffset() const {
  Point p = offset;
  for (const Node* n = parent_; n; n = n->parent_) {
    p.x += n->offset.x;
    p.y += n->offset.y;
  }
  return p;
}

Rect Node::GlobalBounds() const {
  Point p = GlobalOffset();
  return {p.x, p.y, size.width, size.height};
}

Size Node::Layout(const Constraints& constraints) {
  size = constraints.Constrain(view_->Layout(*this, constraints));
  return size;
}

void Node::Paint(PaintContext& paint) const {
  paint.PushTranslation(offset.x, offset.y);
  view_->Paint(*this, paint);
  paint.PopTranslation();
}

void Node::PaintChildren(PaintContext& paint) const {
  for (auto& child : children_) child->Paint(paint);
}

// Order matters: OnMount creates the state that a StatefulNode's Rebuild uses, and children take
// their depth and runtime from this node.
void Node::Mount(Node* parent, UiRuntime* runtime) {
  parent_ = parent;
  runtime_ = runtime;
  depth_ = parent ? parent->depth_ + 1 : 0;
  OnMount();
  Rebuild();
}

void Node::Update(ViewPtr view) {
  view_ = std::move(view);
  OnViewChanged();
  Rebuild();
}

void Node::Rebuild() {
  // Cleared before the children are reconciled, so a change made during the build can queue this
  // node again.
  needsBuild_ = false;
  ReconcileChildren(view_->Children());
}

void Node::MarkNeedsBuild() {
  // A node already flagged is not queued twice. The flag starts out true, so a node still waiting
  // for its first build is not queued either.
  if (needsBuild_ || !runtime_) return;
  needsBuild_ = true;
  runtime_->ScheduleRebuild(this);
}

void Node::ReconcileChildren(Views views) {
  std::vector<std::unique_ptr<Node>> next;
  next.reserve(views.size());
  for (size_t i = 0; i < views.size(); ++i) {
    if (!views[i]) continue;
    // Matching is by position, with no search by key: if children keyed a and b become just b, b
    // is compared with a, fails, and gets a new node.
    if (i < children_.size() && children_[i] && CanUpdate(children_[i]->view(), *views[i])) {
      next.push_back(std::move(children_[i]));
      next.back()->Update(std::move(views[i]));
    } else {
      next.push_back(For(std::move(views[i])));
      next.back()->Mount(this, runtime_);
    }
  }
  // Reused nodes were moved out and left null, so what remains here was replaced or dropped. These
  // are unmounted first and destroyed by the assignment below.
  for (auto& old : children_) {
    if (old) old->Unmount();
  }
  children_ = std::move(next);
}

void Node::Unmount() {
  for (auto& child : children_) child->Unmount();
  OnUnmount();
}

void StatelessNode::Rebuild() {
  needsBuild_ = false;
  const auto& stateless = static_cast<const StatelessView&>(view());
  ReconcileChildren({stateless.build(*this)});
}

void StatefulNode::OnMount() {
  state_ = static_cast<const StatefulView&>(view()).createState();
  state_->node_ = this;
}

void StatefulNode::OnUnmount() {
  // The state may outlive its node (a pending co_await holds it); from now on it is not shown.
  state_->node_ = nullptr;
}

StatefulNode::~StatefulNode() {
  // The state is null if the node was never mounted.
  if (state_) state_->node_ = nullptr;
}

void StatefulNode::Rebuild() {
  needsBuild_ = false;
  ReconcileChildren({state_->build(*this)});
}

}  // namespace kv::ui
