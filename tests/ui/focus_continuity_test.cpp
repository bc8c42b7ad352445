// Focus is never lost: whichever way the control with the focus leaves the screen, the
// focus moves on to the control that takes its place in the user's path, with its ring if
// it had one, and the semantics tree says so (the engine raises the focus event from it).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/input.h"
#include "toolkit/core/semantics_tree.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/layout/layout_views.h"
#include "toolkit/material/buttons.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::ui::Key;
using kv::ui::Node;
using kv::ui::SemanticsAction;
using kv::ui::SemanticsNode;
using kv::ui::SemanticsRole;

class FocusContinuity : public UiFixture {
 protected:
  // The name of the node the semantics tree says has the focus (exactly one does).
  std::string FocusedInTree() {
    const auto tree = kv::ui::DescribeSemantics(runtime());
    std::vector<std::string> focused;
    for (const SemanticsNode& n : tree) {
      if (n.states & kv::ui::semantics_state::kFocused) focused.push_back(n.name);
    }
    if (focused.size() == 1) return focused.front();
    std::string count = std::to_string(focused.size());
    count += " focused";
    return count;
  }
  bool RingShown() { return runtime().focused() && runtime().focused()->interaction.focused; }
  void PressFromTree(const std::string& name) {
    const auto tree = kv::ui::DescribeSemantics(runtime());
    const auto it = std::find_if(tree.begin(), tree.end(), [&](const SemanticsNode& n) { return n.name == name; });
    ASSERT_NE(it, tree.end()) << name;
    ASSERT_TRUE(kv::ui::PerformSemanticsAction(runtime(), it->id, SemanticsAction::Press));
  }
};

// The button that switches to My ticket goes with the Home tab: the focus goes to the
// destination it chose, as if chosen there, whether the button was pressed by key, by
// click or by a reader.
TEST_F(FocusContinuity, APressThatChangesTheTabLeavesTheFocusOnTheNewDestination) {
  const struct {
    const char* how;
    std::function<void()> press;
    bool ring;
  } cases[] = {
      {"Enter",
       [this] {
         TabTo("Мой билет в интернет");
         runtime().KeyDown(Key::Enter);
       },
       true},
      {"Space",
       [this] {
         TabTo("Мой билет в интернет");
         runtime().KeyDown(Key::Space);
       },
       true},
      {"click", [this] { ClickText("Мой билет в интернет"); }, false},
      {"a reader's press", [this] { PressFromTree("Мой билет в интернет"); }, false},
  };
  StartProgram();
  for (const auto& c : cases) {
    ClickText("Главная");
    host().FinishAnimations();
    c.press();
    host().FinishAnimations();
    ASSERT_EQ(SelectedTab(), 2) << c.how;
    EXPECT_EQ(runtime().focused(), FindControl("Мой билет")) << c.how;
    EXPECT_EQ(RingShown(), c.ring) << c.how;
    EXPECT_EQ(FocusedInTree(), "Мой билет") << c.how;
    // The path goes on from there: Tab wraps to the top bar's button after the last destination.
    runtime().KeyDown(Key::Tab);
    EXPECT_EQ(FocusedInTree(), "О предварительной версии") << c.how;
  }
}

// The dialog's button goes with the dialog: the focus goes back to the control that opened
// it, however it was closed.
TEST_F(FocusContinuity, ADialogClosedAnyWayGivesTheFocusBackToItsOpener) {
  const struct {
    const char* how;
    std::function<void()> close;
  } cases[] = {
      {"Escape", [this] { runtime().KeyDown(Key::Escape); }},
      {"Enter on its button", [this] { runtime().KeyDown(Key::Enter); }},
      {"a click on its button", [this] { ClickText("Понятно"); }},
      {"a tap outside",
       [this] {
         runtime().PointerDown({3, 3});
         runtime().PointerUp({3, 3});
       }},
      {"a reader's dismiss",
       [this] {
         const auto tree = kv::ui::DescribeSemantics(runtime());
         const auto dialog = std::find_if(tree.begin(), tree.end(),
                                          [](const SemanticsNode& n) { return n.role == SemanticsRole::Dialog; });
         ASSERT_NE(dialog, tree.end());
         kv::ui::PerformSemanticsAction(runtime(), dialog->id, SemanticsAction::Dismiss);
       }},
  };
  StartProgram();
  for (const auto& c : cases) {
    TabTo("Подключение готовится");
    runtime().KeyDown(Key::Enter);
    host().FinishAnimations();
    ASSERT_EQ(FocusedInTree(), "Понятно") << c.how;
    c.close();
    host().FinishAnimations();
    (void)host().Render();  // the frame after its exit drops its layer, and the button with it
    ASSERT_EQ(runtime().dialogCount(), 0u) << c.how;
    EXPECT_EQ(FocusedInTree(), "Подключение готовится") << c.how;
    EXPECT_TRUE(RingShown()) << c.how;
    runtime().PointerLeave();
  }
}

// A snack bar comes and goes around the control that made it: the focus stays there.
TEST_F(FocusContinuity, ASnackBarComingAndGoingLeavesTheFocusWhereItIs) {
  ServeLauncher(LaunchAnswer::NotLaunched);
  StartProgram();
  ClickText("Локации");
  host().FinishAnimations();
  TabTo("Открыть сайт");
  runtime().KeyDown(Key::Enter);
  host().Settle();
  ASSERT_FALSE(SnackBarText().empty());
  EXPECT_EQ(FocusedInTree(), "Открыть сайт");
  host().Advance(kv::Milliseconds(4100));
  host().FinishAnimations();
  ASSERT_TRUE(SnackBarText().empty());
  EXPECT_EQ(FocusedInTree(), "Открыть сайт");
  EXPECT_TRUE(RingShown());
}

// The rule itself, on controls that go: a control that now stands where it stood takes the
// focus, else the next one still there, else the one before it; with none left, nothing
// has it (and the window's content says it has, Semantics.TheRootHolds...).
TEST_F(FocusContinuity, AControlThatGoesHandsTheFocusToTheNextStillThere) {
  const auto screen = [&](std::vector<std::string> labels) {
    kv::ui::Views buttons;
    for (const std::string& label : labels) {
      // "-": a place without a control (a node is kept only at its own place).
      if (label == "-") {
        buttons.push_back(kv::ui::Make<kv::ui::SizedBox>(10.0f, 10.0f));
        continue;
      }
      kv::ui::ButtonSpec button;
      button.label = label;
      button.onPress = [] {};
      buttons.push_back(kv::ui::Make<kv::ui::Keyed>(label, kv::ui::TextButton(std::move(button))));
    }
    runtime().SetRoot(kv::ui::Column(std::move(buttons)));
    runtime().Update();
  };
  const struct {
    const char* what;
    std::vector<std::string> before;
    const char* focused;
    std::vector<std::string> after;
    const char* expected;  // null: nothing
  } cases[] = {
      {"replaced where it stood", {"a", "b", "c"}, "b", {"a", "x", "c"}, "x"},
      {"the middle one goes", {"a", "b", "c", "d"}, "b", {"a", "-", "-", "d"}, "d"},
      {"the last one goes", {"a", "b", "c"}, "c", {"a", "b"}, "b"},
      {"all replaced", {"a", "b"}, "b", {"x", "y"}, "x"},
      {"all go", {"a", "b"}, "a", {}, nullptr},
  };
  runtime().SetViewport({400, 400}, 1.0f);
  for (const auto& c : cases) {
    screen(c.before);
    for (int i = 0; i < 8 && (!runtime().focused() || runtime().focused() != FindControl(c.focused)); ++i) {
      runtime().KeyDown(Key::Tab);
    }
    ASSERT_EQ(runtime().focused(), FindControl(c.focused)) << c.what;
    screen(c.after);
    if (c.expected == nullptr) {
      EXPECT_EQ(runtime().focused(), nullptr) << c.what;
    } else {
      EXPECT_EQ(runtime().focused(), FindControl(c.expected)) << c.what;
      EXPECT_TRUE(RingShown()) << c.what;
    }
    screen({});  // nothing focused for the next case
  }
}

}  // namespace
}  // namespace kestrov::testing
