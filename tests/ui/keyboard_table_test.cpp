// The keyboard model as one table: where focus is, which key, on which tab, in which window
// → where focus goes, which tab is selected, where the list ends up and what is open. The
// list keys run on every tab at the smallest and the first window size, and on a list many
// pages long, where going to the end and going a page down part ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/core/input.h"
#include "toolkit/core/scroll_state.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/layout/layout_views.h"
#include "toolkit/layout/scroll_view.h"
#include "toolkit/material/text_view.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::ui::Key;
using kv::ui::Node;

constexpr kv::Size kNarrow{420, 650};  // the smallest window
constexpr kv::Size kWide{1050, 820};   // the window as it opens

const char* const kInfo = "О предварительной версии";  // the top bar's button, named by its tooltip
const char* const kNone = nullptr;                        // nothing focused

enum class Page { Home, Locations, Ticket, LongList };
enum class Before { Nothing, ListAtEnd, DialogOpen, TooltipShown };

// Where the list is once it has glided: one wheel notch or one page (seven eighths of the
// view) from where it was, at most to its ends.
struct ListAt {
  enum Kind { Top, End, Same, Reveals, Notches, Pages } kind;
  int count = 0;
};
constexpr ListAt kTop{ListAt::Top}, kEnd{ListAt::End}, kSame{ListAt::Same};
constexpr ListAt kReveals{ListAt::Reveals};  // far enough that the focused control shows whole
constexpr ListAt Notches(int n) { return {ListAt::Notches, n}; }
constexpr ListAt Pages(int n) { return {ListAt::Pages, n}; }
constexpr float kNotch = 60;
constexpr float kPageOfView = 0.875f;

struct Outcome {
  const char* focus;
  int tab;  // selected afterwards; ignored on the long list
  ListAt list = kSame;
  bool dialog = false;
  bool tooltip = false;
  const char* opened = nullptr;  // the site path the browser was asked for
};

struct Case {
  Page page;
  kv::Size window;
  const char* focus;  // reached with Tab from nothing focused
  Before before;
  Key key;
  bool shift;
  Outcome expect;
};

const char* Name(Page page) {
  switch (page) {
    case Page::Home: return "Home";
    case Page::Locations: return "Locations";
    case Page::Ticket: return "My ticket";
    case Page::LongList: return "a long list";
  }
  return "?";
}

const char* Name(Key key) {
  switch (key) {
    case Key::Tab: return "Tab";
    case Key::Enter: return "Enter";
    case Key::Space: return "Space";
    case Key::Escape: return "Escape";
    case Key::PageUp: return "Page Up";
    case Key::PageDown: return "Page Down";
    case Key::Home: return "Home";
    case Key::End: return "End";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Other: return "another key";
  }
  return "?";
}

const char* Name(Before before) {
  switch (before) {
    case Before::Nothing: return "";
    case Before::ListAtEnd: return ", the list at its end";
    case Before::DialogOpen: return ", the dialog opened from it";
    case Before::TooltipShown: return ", its tooltip shown";
  }
  return "?";
}

std::string Describe(const Case& c) {
  char size[32];
  std::snprintf(size, sizeof size, "%g×%g", c.window.width, c.window.height);
  return std::string(Name(c.page)) + " at " + size + ", focus on " + (c.focus ? c.focus : "nothing") + Name(c.before) +
         ": " + (c.shift ? "Shift+" : "") + Name(c.key);
}

std::string Offset(float offset) {
  char text[32];
  std::snprintf(text, sizeof text, "list at %.2f", offset);
  return text;
}

std::string Summary(const std::string& focus, int tab, const std::string& list, bool dialog, bool tooltip,
                    const std::string& opened) {
  std::string s = "focus " + focus + (tab >= 0 ? " · tab " + std::to_string(tab) : "") + " · " + list;
  if (dialog) s += " · dialog";
  if (tooltip) s += " · tooltip";
  if (!opened.empty()) s += " · opened " + opened;
  return s;
}

class KeyboardTable : public UiFixture {
 protected:
  // A list of 100 rows 50 high (5000 in all), alone in the window.
  void ShowLongList(kv::Size window) {
    runtime().SetViewport(window, 1.0f);
    kv::ui::Views rows;
    for (int i = 1; i <= 100; ++i) {
      rows.push_back(kv::ui::Make<kv::ui::SizedBox>(
          std::nullopt, 50.0f, kv::ui::Text("Строка " + std::to_string(i), kv::ui::BodyLook(runtime().theme()))));
    }
    runtime().SetRoot(kv::ui::Make<kv::ui::ScrollView>(kv::ui::Column(std::move(rows), kv::ui::CrossAxis::Stretch)));
    runtime().Update();
  }

  void Run(const Case& c) {
    SCOPED_TRACE(Describe(c));
    TearDown();
    SetUp();
    launched.clear();
    if (c.page == Page::LongList) {
      ShowLongList(c.window);
    } else {
      StartProgram(c.window);
      ServeLauncher(LaunchAnswer::Launched);
      if (c.page == Page::Locations) Show(Scene::Locations);
      if (c.page == Page::Ticket) Show(Scene::Ticket);
    }
    runtime().SetFocus(nullptr, false);
    if (c.focus) {
      TabTo(c.focus);
      if (FocusedLabel() != c.focus) return;  // TabTo has said why
    }
    switch (c.before) {
      case Before::Nothing:
        break;
      case Before::ListAtEnd:
        runtime().ScrollTo(List(), 1e6f);
        break;
      case Before::DialogOpen:
        runtime().KeyDown(Key::Enter);
        host().Settle();
        ASSERT_EQ(runtime().dialogCount(), 1u);
        break;
      case Before::TooltipShown:
        host().Advance(kv::Milliseconds(600));
        ASSERT_TRUE(runtime().tooltip());
        break;
    }
    host().FinishAnimations();
    Node* list = List();
    ASSERT_NE(list, nullptr);
    const float from = list->Local<kv::ui::ScrollState>().offset;

    runtime().KeyDown(c.key, {.shift = c.shift});
    host().Settle();
    runtime().Update();
    // Read before any time passes (a tooltip would come 500 ms on), the list once it has glided.
    const std::string focus = FocusedLabel();
    const bool ring = runtime().focused() && runtime().focused()->interaction.focused;
    const int tab = c.page == Page::LongList ? -1 : SelectedTab();
    const bool dialog = runtime().dialogCount() > 0;
    const bool tooltip = runtime().tooltip().has_value();
    const std::string opened = launched.empty() ? "" : launched.back();
    host().FinishAnimations();
    list = List();
    const auto& s = list->Local<kv::ui::ScrollState>();

    const Outcome& e = c.expect;
    std::string expectedList, seenList = Offset(s.offset);
    switch (e.list.kind) {
      case ListAt::Top: expectedList = Offset(0); break;
      case ListAt::End: expectedList = Offset(s.maxOffset()); break;
      case ListAt::Same: expectedList = Offset(from); break;
      case ListAt::Notches:
        expectedList = Offset(std::clamp(from + e.list.count * kNotch, 0.0f, s.maxOffset()));
        break;
      case ListAt::Pages:
        expectedList = Offset(std::clamp(from + e.list.count * kPageOfView * s.viewportExtent, 0.0f, s.maxOffset()));
        break;
      case ListAt::Reveals: {
        expectedList = "list shows the focus whole";
        const kv::Rect view = list->GlobalBounds();
        const kv::Rect shown = runtime().focused() ? runtime().focused()->GlobalBounds() : kv::Rect{};
        const bool whole = runtime().focused() && shown.y >= view.y && shown.bottom() <= view.bottom();
        seenList = whole ? expectedList : seenList + ", the focus not whole in view";
        break;
      }
    }
    const int expectedTab = c.page == Page::LongList ? -1 : e.tab;
    EXPECT_EQ(Summary(focus, tab, seenList, dialog, tooltip, opened),
              Summary(e.focus ? e.focus : "(none)", expectedTab, expectedList, e.dialog, e.tooltip,
                      e.opened ? std::string(KV_SITE_BASE_URL) + e.opened : ""));
    EXPECT_EQ(ring, runtime().focused() != nullptr) << "a key shows the focus ring where the focus is";
  }
};

TEST_F(KeyboardTable, EveryKeyOnEveryTabAndWindow) {
  using enum Page;
  using enum Before;
  const char* const kConnect = "Подключение готовится";
  const char* const kToTicket = "Мой билет в интернет";
  std::vector<Case> cases = {
      // Tab and Shift+Tab: top bar, the tab's controls, then the destinations, wrapping; the list
      // scrolls a control into view; inside the dialog focus stays there.
      {Home, kNarrow, kNone, Nothing, Key::Tab, false, {kInfo, 0, kTop}},
      {Home, kNarrow, kInfo, Nothing, Key::Tab, false, {kConnect, 0, kReveals}},
      {Home, kNarrow, kConnect, Nothing, Key::Tab, false, {kToTicket, 0, kReveals}},
      {Home, kNarrow, kToTicket, Nothing, Key::Tab, false, {"Главная", 0, kSame}},
      {Home, kWide, "Мой билет", Nothing, Key::Tab, false, {kInfo, 0}},
      {Home, kWide, kNone, Nothing, Key::Tab, true, {"Мой билет", 0}},
      {Home, kWide, kInfo, Nothing, Key::Tab, true, {"Мой билет", 0}},
      {Home, kNarrow, "Главная", Nothing, Key::Tab, true, {kToTicket, 0, kReveals}},
      {Ticket, kNarrow, "Промокод на сайте", Nothing, Key::Tab, false, {"Персональные данные", 2, kReveals}},
      {Ticket, kWide, "Персональные данные", Nothing, Key::Tab, true, {"Промокод на сайте", 2}},
      {Locations, kWide, kInfo, Nothing, Key::Tab, false, {"Открыть сайт", 1}},
      {Home, kWide, kConnect, DialogOpen, Key::Tab, false, {"Понятно", 0, kSame, true}},
      {Home, kWide, kConnect, DialogOpen, Key::Tab, true, {"Понятно", 0, kSame, true}},
      {Home, kWide, kInfo, TooltipShown, Key::Tab, false, {kConnect, 0}},

      // Left, Right, Home and End among the destinations choose as they move, without
      // wrapping; the new tab opens at its top. Elsewhere Left and Right do nothing.
      {Home, kWide, "Главная", Nothing, Key::Right, false, {"Локации", 1, kTop}},
      {Locations, kWide, "Локации", Nothing, Key::Right, false, {"Мой билет", 2, kTop}},
      {Ticket, kWide, "Мой билет", Nothing, Key::Right, false, {"Мой билет", 2}},
      {Ticket, kNarrow, "Мой билет", Nothing, Key::Left, false, {"Локации", 1, kTop}},
      {Home, kWide, "Главная", Nothing, Key::Left, false, {"Главная", 0}},
      {Home, kNarrow, "Главная", ListAtEnd, Key::End, false, {"Мой билет", 2, kTop}},
      {Ticket, kNarrow, "Мой билет", ListAtEnd, Key::Home, false, {"Главная", 0, kTop}},
      {Locations, kWide, "Мой билет", Nothing, Key::Home, false, {"Главная", 0, kTop}},
      {Home, kNarrow, kConnect, Nothing, Key::Right, false, {kConnect, 0, kSame}},
      {Home, kNarrow, kConnect, Nothing, Key::Left, false, {kConnect, 0, kSame}},

      // The list keys wherever else the focus is; the page under a dialog stays put.
      {Home, kNarrow, "Локации", Nothing, Key::PageDown, false, {"Локации", 0, Pages(1)}},
      {Home, kNarrow, "Локации", ListAtEnd, Key::Up, false, {"Локации", 0, Notches(-1)}},
      {Home, kNarrow, kToTicket, Nothing, Key::Home, false, {kToTicket, 0, kTop}},
      {Home, kNarrow, kInfo, Nothing, Key::End, false, {kInfo, 0, kEnd}},
      {Home, kNarrow, kConnect, DialogOpen, Key::End, false, {"Понятно", 0, kSame, true}},

      // Enter and Space press; on the dialog's button they close it, and focus goes back.
      {Home, kNarrow, kConnect, Nothing, Key::Enter, false, {"Понятно", 0, kSame, true}},
      {Home, kWide, kInfo, Nothing, Key::Space, false, {"Понятно", 0, kSame, true}},
      {Home, kWide, "Локации", Nothing, Key::Enter, false, {"Локации", 1, kTop}},
      {Locations, kWide, "Главная", Nothing, Key::Space, false, {"Главная", 0, kTop}},
      {Ticket, kNarrow, "Войти / зарегистрироваться на сайте", Nothing, Key::Enter, false,
       {"Войти / зарегистрироваться на сайте", 2, kSame, false, false, "/#hero-auth"}},
      {Locations, kWide, "Открыть сайт", Nothing, Key::Space, false, {"Открыть сайт", 1, kSame, false, false, "/"}},
      {Home, kWide, kNone, Nothing, Key::Enter, false, {kNone, 0}},
      {Home, kWide, kConnect, DialogOpen, Key::Enter, false, {kConnect, 0}},
      {Home, kWide, kInfo, DialogOpen, Key::Space, false, {kInfo, 0}},

      // Escape closes the dialog, else takes the tooltip away, else does nothing.
      {Home, kNarrow, kConnect, DialogOpen, Key::Escape, false, {kConnect, 0, kSame}},
      {Home, kWide, kInfo, TooltipShown, Key::Escape, false, {kInfo, 0}},
      {Home, kNarrow, kConnect, Nothing, Key::Escape, false, {kConnect, 0, kSame}},
      {Home, kWide, kNone, Nothing, Key::Escape, false, {kNone, 0}},
  };
  // The list keys with nothing focused, on every tab, in both windows and on a long list:
  // to the very start and end, a page and a notch either way.
  const struct {
    Before from;
    Key key;
    ListAt to;
  } listKeys[] = {
      {Nothing, Key::End, kEnd},         {ListAtEnd, Key::Home, kTop},     {Nothing, Key::PageDown, Pages(1)},
      {ListAtEnd, Key::PageUp, Pages(-1)}, {Nothing, Key::Down, Notches(1)}, {ListAtEnd, Key::Up, Notches(-1)},
  };
  for (Page page : {Home, Locations, Ticket, LongList}) {
    for (kv::Size window : {kNarrow, kWide}) {
      for (const auto& k : listKeys) cases.push_back({page, window, kNone, k.from, k.key, false, {kNone, int(page), k.to}});
    }
  }
  for (const Case& c : cases) Run(c);
}

// Focus that leaves with its control moves to the one that takes its place.
TEST_F(KeyboardTable, FocusFollowsAControlThatLeavesTheTree) {
  Run({Page::Home, kNarrow, "Мой билет в интернет", Before::Nothing, Key::Enter, false, {"Мой билет", 2, kTop}});
}

}  // namespace
}  // namespace kestrov::testing
