// Handles to nodes: they give the node while it lives, across rebuilds that keep it, and
// null once it has left the tree; what the runtime holds through them (the focus, a
// dialog's opener) follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/core/node_handle.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/material/dialog.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::ui::Make;
using kv::ui::Node;
using kv::ui::NodeHandle;
using kv::ui::View;
using kv::ui::ViewPtr;
using kv::ui::Views;

class Group : public View {
 public:
  explicit Group(Views children) : children(std::move(children)) {}
  Views children;
  Views Children() const override { return children; }
};

class Control : public View {
 public:
  Control() { control.onPress = [] {}; }
  kv::ui::Interaction control;
  const kv::ui::Interaction* interaction() const override { return &control; }
};

ViewPtr Keyed(const std::string& key) { return Make<kv::ui::Keyed>(key, Make<Control>()); }

// The node of the `i`th child of the application's group.
Node* ChildOfRoot(kv::ui::UiRuntime& runtime, size_t i) {
  Node& group = runtime.root()->child(0);
  return i < group.childCount() ? &group.child(i) : nullptr;
}

TEST_F(UiFixture, AHandleFollowsItsNodeUntilTheNodeLeavesTheTree) {
  runtime().SetRoot(Make<Group>(Views{Keyed("kept"), Keyed("dropped")}));
  runtime().Update();
  Node* kept = ChildOfRoot(runtime(), 0);
  Node* dropped = ChildOfRoot(runtime(), 1);
  ASSERT_TRUE(kept && dropped);
  const NodeHandle keptHandle(kept);
  const NodeHandle droppedHandle(dropped);
  const NodeHandle none;

  for (int rebuild = 0; rebuild < 3; ++rebuild) {
    runtime().SetRoot(Make<Group>(Views{Keyed("kept")}));
    runtime().Update();
    EXPECT_EQ(keptHandle.get(), kept) << "a rebuild that keeps the node keeps the handle on it";
    EXPECT_EQ(ChildOfRoot(runtime(), 0), kept);
    EXPECT_FALSE(keptHandle.expired());
  }
  EXPECT_EQ(droppedHandle.get(), nullptr);
  EXPECT_TRUE(droppedHandle.expired());
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_FALSE(none.expired()) << "an empty handle never had a node";

  // Another key at the place: a new node, and the old handle lets go.
  runtime().SetRoot(Make<Group>(Views{Keyed("other")}));
  runtime().Update();
  EXPECT_EQ(keptHandle.get(), nullptr);
  EXPECT_NE(ChildOfRoot(runtime(), 0), nullptr);
}

// What the runtime keeps through handles: the focus on a control that leaves the tree, and
// a dialog's opener that leaves while the dialog is open, give no node that is gone.
TEST_F(UiFixture, FocusAndADialogsOpenerLetGoOfAControlThatLeft) {
  runtime().SetRoot(Make<Group>(Views{Keyed("opener"), Keyed("other")}));
  runtime().WindowFocusChanged(true);
  ASSERT_TRUE(runtime().KeyDown(kv::ui::Key::Tab));
  Node* opener = ChildOfRoot(runtime(), 0);
  ASSERT_EQ(runtime().focused(), &opener->child(0));

  kv::ui::DialogOptions options;
  options.title = "title";
  options.text = "text";
  options.actions = {{"close", [] {}}};
  (void)runtime().ShowDialog(kv::ui::Dialog(std::move(options)));
  runtime().SetRoot(Make<Group>(Views{Keyed("other")}));
  runtime().Update();
  runtime().CloseDialog();
  runtime().Update();
  EXPECT_EQ(runtime().focused(), nullptr) << "the opener is gone: nothing to give the focus back to";

  // A focused control that leaves hands the focus on to the one still there.
  ASSERT_TRUE(runtime().KeyDown(kv::ui::Key::Tab));
  runtime().SetRoot(Make<Group>(Views{Keyed("replacement")}));
  runtime().Update();
  ASSERT_NE(runtime().focused(), nullptr);
  EXPECT_EQ(runtime().focused(), &ChildOfRoot(runtime(), 0)->child(0));
  EXPECT_TRUE(runtime().KeyDown(kv::ui::Key::Enter)) << "it presses the control now there";
}

}  // namespace
}  // namespace kestrov::testing
