// Keyboard use beyond Tab and Enter: focus moving into a dialog, staying there and coming
// back; the arrow keys between destinations; tooltips on keyboard focus; a tab opening at
// its top.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "toolkit/core/input.h"
#include "toolkit/core/scroll_state.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/material/dialog.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::ui::Key;
using kv::ui::Node;

const std::string kBanner = "ПРЕДВАРИТЕЛЬНАЯ ВЕРСИЯ 0.1.0\nVPN пока недоступен. Трафик не защищён.";
const std::string kInfoTooltip = "О предварительной версии";

class Keyboard : public UiFixture {
 protected:
  // The top bar's information button, found by its tooltip.
  Node* InfoButton() { return FindControl(kInfoTooltip); }
  bool RingShown() { return runtime().focused() && runtime().focused()->interaction.focused; }
  // Tab presses from nothing focused until `target` has the focus.
  void TabToNode(Node* target) {
    runtime().SetFocus(nullptr, false);
    for (int i = 0; i < 12 && runtime().focused() != target; ++i) runtime().KeyDown(Key::Tab);
    ASSERT_EQ(runtime().focused(), target);
  }
};

// Every way in, every way out: focus lands in the dialog and goes back to the opener, with
// the ring shown when the keyboard did it and not when the mouse did.
TEST_F(Keyboard, TheDialogTakesTheFocusAndGivesItBackToItsOpener) {
  enum class Open { Click, Key };
  enum class Close { Escape, EnterOnAction, ClickOnAction, TapOutside };
  const struct Case {
    const char* opener;  // a label, or the information button's tooltip
    Open open;
    Close close;
  } cases[] = {
      {"Подключение готовится", Open::Click, Close::ClickOnAction},
      {"Подключение готовится", Open::Key, Close::Escape},
      {"Подключение готовится", Open::Key, Close::EnterOnAction},
      {kInfoTooltip.c_str(), Open::Click, Close::TapOutside},
      {kInfoTooltip.c_str(), Open::Key, Close::ClickOnAction},
  };
  StartProgram();
  for (const Case& c : cases) {
    const std::string what = std::string(c.opener) + (c.open == Open::Key ? " by key" : " by click");
    Node* opener = c.opener == kInfoTooltip ? InfoButton() : FindControl(c.opener);
    ASSERT_NE(opener, nullptr) << what;
    if (c.open == Open::Click) {
      Click(opener);
    } else {
      TabToNode(opener);
      ASSERT_TRUE(runtime().KeyDown(Key::Enter));
      host().Settle();
    }
    ASSERT_EQ(runtime().dialogCount(), 1u) << what;
    EXPECT_EQ(FocusedLabel(), "Понятно") << what;
    EXPECT_EQ(RingShown(), c.open == Open::Key) << what;

    switch (c.close) {
      case Close::Escape:
        runtime().KeyDown(Key::Escape);
        break;
      case Close::EnterOnAction:
        runtime().KeyDown(Key::Enter);
        break;
      case Close::ClickOnAction:
        ClickText("Понятно");
        break;
      case Close::TapOutside:
        runtime().PointerDown({3, 3});
        runtime().PointerUp({3, 3});
        break;
    }
    host().Settle();
    ASSERT_EQ(runtime().dialogCount(), 0u) << what;
    EXPECT_EQ(runtime().focused(), opener) << what;
    EXPECT_EQ(RingShown(), c.open == Open::Key) << what;
    runtime().PointerLeave();
  }
}

TEST_F(Keyboard, TabAndShiftTabStayInsideAnOpenDialog) {
  StartProgram();
  // A dialog with two actions, so that moving inside it is told apart from leaving it.
  kv::ui::DialogOptions options;
  options.title = "title";
  options.text = "text";
  options.actions = {{"first", [] {}}, {"second", [] {}}};
  (void)runtime().ShowDialog(kv::ui::Dialog(std::move(options)));
  ASSERT_EQ(FocusedLabel(), "first");
  const std::vector<std::pair<bool, std::string>> steps = {
      {false, "second"}, {false, "first"}, {false, "second"}, {true, "first"}, {true, "second"}, {true, "first"}};
  for (const auto& [shift, expected] : steps) {
    ASSERT_TRUE(runtime().KeyDown(Key::Tab, {.shift = shift}));
    EXPECT_EQ(FocusedLabel(), expected) << (shift ? "Shift+Tab" : "Tab");
    EXPECT_TRUE(RingShown());
  }
}

TEST_F(Keyboard, ArrowsHomeAndEndMoveBetweenDestinationsAndSelectThem) {
  StartProgram();
  TabTo("Главная");
  const struct {
    Key key;
    const char* focused;
    int tab;
  } steps[] = {
      {Key::Right, "Локации", 1},   {Key::Right, "Мой билет", 2}, {Key::Right, "Мой билет", 2},  // no wrap
      {Key::Left, "Локации", 1},    {Key::Home, "Главная", 0},    {Key::Left, "Главная", 0},
      {Key::End, "Мой билет", 2},
  };
  for (const auto& s : steps) {
    ASSERT_TRUE(runtime().KeyDown(s.key)) << s.focused;
    host().Settle();
    EXPECT_EQ(FocusedLabel(), s.focused);
    EXPECT_TRUE(RingShown()) << s.focused;
    EXPECT_EQ(SelectedTab(), s.tab) << s.focused;
  }
}

TEST_F(Keyboard, OutsideTheDestinationsArrowsDoNothingAndHomeEndScroll) {
  StartProgram({420, 650});
  TabTo("Подключение готовится");
  EXPECT_FALSE(runtime().KeyDown(Key::Right));
  EXPECT_FALSE(runtime().KeyDown(Key::Left));
  EXPECT_EQ(FocusedLabel(), "Подключение готовится");
  EXPECT_EQ(SelectedTab(), 0);
  // Home and End scroll the page's list as before.
  Node* list = List();
  ASSERT_NE(list, nullptr);
  runtime().KeyDown(Key::End);
  host().FinishAnimations();  // the list glides there
  const auto& state = list->Local<kv::ui::ScrollState>();
  EXPECT_FLOAT_EQ(state.offset, state.contentExtent - state.viewportExtent);
  runtime().KeyDown(Key::Home);
  host().FinishAnimations();
  EXPECT_FLOAT_EQ(state.offset, 0);
}

TEST_F(Keyboard, ATooltipAppearsOnKeyboardFocusAndGoesWithIt) {
  StartProgram();
  Node* info = InfoButton();
  TabToNode(info);
  EXPECT_FALSE(runtime().tooltip()) << "not at once";
  host().Advance(kv::Milliseconds(600));
  ASSERT_TRUE(runtime().tooltip());
  EXPECT_EQ(runtime().tooltip()->text, kInfoTooltip);
  EXPECT_EQ(runtime().tooltip()->anchor.x, info->GlobalBounds().x);
  EXPECT_EQ(runtime().tooltip()->anchor.y, info->GlobalBounds().y);

  // Escape dismisses it and keeps the focus.
  EXPECT_TRUE(runtime().KeyDown(Key::Escape));
  EXPECT_FALSE(runtime().tooltip());
  EXPECT_EQ(runtime().focused(), info);

  // Back on it by Shift+Tab, then away: the tooltip goes with the focus.
  runtime().KeyDown(Key::Tab);
  runtime().KeyDown(Key::Tab, {.shift = true});
  host().Advance(kv::Milliseconds(600));
  ASSERT_TRUE(runtime().tooltip());
  runtime().KeyDown(Key::Tab);
  EXPECT_FALSE(runtime().tooltip());
  host().Advance(kv::Milliseconds(600));
  EXPECT_FALSE(runtime().tooltip()) << "the next control has none";

  // A click gives focus without a ring, and no tooltip comes of the focus alone.
  runtime().SetFocus(info, false);
  runtime().PointerLeave();
  host().Advance(kv::Milliseconds(600));
  EXPECT_FALSE(runtime().tooltip());
}

// Whichever way a tab is opened, and however far the previous one was scrolled, the new
// tab starts at its top with the banner in view.
TEST_F(Keyboard, ANewTabOpensAtItsTop) {
  const struct {
    const char* what;
    std::function<void()> open;
    int tab;
  } cases[] = {
      {"destination clicked", [this] { ClickText("Мой билет"); }, 2},
      {"button pressed by key",
       [this] {
         TabTo("Мой билет в интернет");
         runtime().KeyDown(Key::Enter);
       },
       2},
      {"arrow key on a destination",
       [this] {
         TabTo("Главная");
         runtime().KeyDown(Key::Right);
       },
       1},
  };
  StartProgram({420, 650});
  for (const auto& c : cases) {
    ClickText("Главная");
    runtime().SetFocus(nullptr, false);  // End on the clicked destination would choose the last one
    runtime().KeyDown(Key::End);
    host().FinishAnimations();  // the list glides there
    ASSERT_GT(List()->Local<kv::ui::ScrollState>().offset, 100) << c.what;
    c.open();
    host().FinishAnimations();
    ASSERT_EQ(SelectedTab(), c.tab) << c.what;
    Node* list = List();
    EXPECT_EQ(list->Local<kv::ui::ScrollState>().offset, 0) << c.what;
    Node* banner = FindText(kBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_GE(banner->GlobalBounds().y, list->GlobalBounds().y) << c.what;
  }
}

}  // namespace
}  // namespace kestrov::testing
