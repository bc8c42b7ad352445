// The semantics tree assistive technology reads: what each screen says (roles, names,
// headings, descriptions, states, order, bounds), who has the focus, the ids that name each
// control, and the actions it offers, carried out as the user's input would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "toolkit/core/semantics_tree.h"
#include "toolkit/core/ui_runtime.h"
#include "ui/features/kestrov/site_links.h"
#include "ui/main_kestrov_preview.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::ui::SemanticsAction;
using kv::ui::SemanticsNode;
using kv::ui::SemanticsRole;
namespace state = kv::ui::semantics_state;

const std::string kBanner = "ПРЕДВАРИТЕЛЬНАЯ ВЕРСИЯ 0.1.0\nVPN пока недоступен. Трафик не защищён.";

const std::string kOpensBrowser = "Открывает сайт в браузере";

struct Line {
  Line(int depth, SemanticsRole role, std::string name, int heading = 0, std::string description = {})
      : depth(depth), role(role), name(std::move(name)), heading(heading), description(std::move(description)) {}
  int depth;
  SemanticsRole role;
  std::string name;
  int heading;              // its level, for a heading
  std::string description;  // what is read after the name
  bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out) {
  *out << std::string(size_t(line.depth) * 2, ' ') << kv::ui::RoleWord(line.role) << " \"" << line.name << "\"";
  if (line.heading) *out << " h" << line.heading;
  if (!line.description.empty()) *out << " (" << line.description << ")";
}

// The tree as an indented outline: depth, role, name, heading level and description of
// every node in order.
std::vector<Line> Outline(const std::vector<SemanticsNode>& nodes) {
  std::vector<Line> lines;
  std::vector<std::uint32_t> path;
  for (const auto& n : nodes) {
    while (!path.empty() && path.back() != n.parent) path.pop_back();
    lines.push_back({int(path.size()), n.role, n.name, n.headingLevel, n.description});
    path.push_back(n.id);
  }
  return lines;
}

// The top bar and navigation, the same on every tab; `body` goes in the page, a document
// named by the selected tab and described by the banner's warning.
std::vector<Line> Screen(const std::string& tab, std::vector<Line> body) {
  std::vector<Line> lines{
      {0, SemanticsRole::Pane, kUiTitle},
      {1, SemanticsRole::Text, "КЕСТРОВ VPN"},
      {1, SemanticsRole::Button, "О предварительной версии"},
      {1, SemanticsRole::Document, tab, 0, kBanner},
      {2, SemanticsRole::Text, kBanner},
  };
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back({1, SemanticsRole::TabList, "Разделы"});
  for (const char* label : {"Главная", "Локации", "Мой билет"}) lines.push_back({2, SemanticsRole::Tab, label});
  return lines;
}

class Semantics : public UiFixture {
 protected:
  std::vector<SemanticsNode> Tree() { return kv::ui::DescribeSemantics(runtime()); }

  SemanticsNode Named(const std::string& name, SemanticsRole role) {
    const auto tree = Tree();
    const auto it = std::find_if(tree.begin(), tree.end(),
                                 [&](const SemanticsNode& n) { return n.name == name && n.role == role; });
    EXPECT_NE(it, tree.end()) << name;
    return it == tree.end() ? SemanticsNode{} : *it;
  }

  bool Perform(const std::string& name, SemanticsRole role, SemanticsAction action, float argument = 0) {
    const bool done = kv::ui::PerformSemanticsAction(runtime(), Named(name, role).id, action, argument);
    host().FinishAnimations();
    return done;
  }
};

struct TabCase {
  Scene scene;
  int selected;
  std::string label;
  std::vector<Line> body;
};

class EachTab : public Semantics, public ::testing::WithParamInterface<TabCase> {};

TEST_P(EachTab, ReadsInOrderWithTheSelectedDestination) {
  StartProgram();
  Show(GetParam().scene);
  const auto tree = Tree();
  EXPECT_EQ(Outline(tree), Screen(GetParam().label, GetParam().body));
  const auto tabs = std::count_if(tree.begin(), tree.end(), [](const SemanticsNode& n) {
    return n.role == SemanticsRole::Tab && (n.states & state::kSelected);
  });
  EXPECT_EQ(tabs, 1);
  const std::vector<std::string> labels{"Главная", "Локации", "Мой билет"};
  EXPECT_TRUE(Named(labels[size_t(GetParam().selected)], SemanticsRole::Tab).states & state::kSelected);
}

INSTANTIATE_TEST_SUITE_P(
    Preview, EachTab,
    ::testing::Values(
        TabCase{Scene::Home,
                0,
                "Главная",
                {
                    {2, SemanticsRole::Text, "МОЩЬ. СКОРОСТЬ.\nСВОБОДА.", 1},
                    {2, SemanticsRole::Text, "Ваш интернет.\nВаш маршрут.", 2},
                    {2, SemanticsRole::Text,
                     "Готовим VPN и доступ при белых списках без ручного переключения. Работу режима ещё предстоит "
                     "проверить в реальных сетях."},
                    {2, SemanticsRole::Button, "Подключение готовится"},
                    {2, SemanticsRole::Button, "Мой билет в интернет"},
                }},
        TabCase{Scene::Locations,
                1,
                "Локации",
                {
                    {2, SemanticsRole::Text, "Новые маршруты\nскоро здесь.", 2},
                    {2, SemanticsRole::Text,
                     "Серверы «Кестрова» ещё готовятся. Здесь появятся только реальные доступные локации — после "
                     "запуска VPN."},
                    {2, SemanticsRole::Button, "Открыть сайт", 0, kOpensBrowser},
                }},
        TabCase{Scene::Ticket,
                2,
                "Мой билет",
                {
                    {2, SemanticsRole::Text, "ВАШ БИЛЕТ.\nВАШ МАРШРУТ.", 2},
                    {2, SemanticsRole::Text,
                     "Один аккаунт для сайта и приложения. В этой предварительной версии вход и активация промокода "
                     "ещё недоступны."},
                    {2, SemanticsRole::Button, "Войти / зарегистрироваться на сайте", 0, kOpensBrowser},
                    {2, SemanticsRole::Button, "Промокод на сайте", 0, kOpensBrowser},
                    {2, SemanticsRole::Text,
                     "Оплата не подключена. Приложение не списывает деньги и не выдаёт тестовый доступ "
                     "автоматически."},
                    {2, SemanticsRole::Button, "Персональные данные", 0, kOpensBrowser},
                }}));

TEST_F(Semantics, TheDialogIsAModalWindowDescribedByItsTextAndHidesThePage) {
  StartProgram();
  Show(Scene::Dialog);
  const auto outline = Outline(Tree());
  const std::string text =
      "Это предварительная версия приложения. VPN не подключён и трафик не защищён. Авторизация, промокоды и "
      "серверы появятся после запуска нового сервиса.";
  // Named by its title, which heads it, and described by its text, said as it appears.
  const std::vector<Line> dialog{
      {0, SemanticsRole::Pane, kUiTitle},
      {1, SemanticsRole::Dialog, "Подключение готовится", 0, text},
      {2, SemanticsRole::Text, "Подключение готовится", 2},
      {2, SemanticsRole::Text, text},
      {2, SemanticsRole::Button, "Понятно"},
  };
  // The page under the barrier cannot be reached, so it is not read either.
  EXPECT_EQ(outline, dialog);
  const SemanticsNode window = Named("Подключение готовится", SemanticsRole::Dialog);
  EXPECT_TRUE(window.states & state::kModal);
  EXPECT_TRUE(window.actions & kv::ui::ActionBit(SemanticsAction::Dismiss));

  EXPECT_TRUE(Perform("Подключение готовится", SemanticsRole::Dialog, SemanticsAction::Dismiss));
  EXPECT_EQ(runtime().dialogCount(), 0u);
  // The program reads the tree after each frame; the frame after the dialog's exit ends
  // drops its layer.
  (void)host().Render();
  const auto after = Tree();
  EXPECT_TRUE(std::none_of(after.begin(), after.end(),
                           [](const SemanticsNode& n) { return n.role == SemanticsRole::Dialog; }));
}

TEST_F(Semantics, TheSnackBarIsAnAnnouncementOfItsText) {
  ServeLauncher(LaunchAnswer::NotLaunched);
  StartProgram();
  ClickText("Локации");
  ClickText("Открыть сайт");
  const std::string text = "Откройте " + std::string(SiteHost()) + " в браузере.";
  const auto outline = Outline(Tree());
  // In the page, above the navigation bar, read as one status line (its text gives no node).
  EXPECT_EQ(std::count(outline.begin(), outline.end(), Line{1, SemanticsRole::Status, text}), 1);
  EXPECT_EQ(std::count_if(outline.begin(), outline.end(), [&](const Line& l) { return l.name == text; }), 1);
  host().Advance(kv::Milliseconds(4100));
  host().FinishAnimations();  // its exit
  const auto later = Tree();
  EXPECT_TRUE(std::none_of(later.begin(), later.end(),
                           [](const SemanticsNode& n) { return n.role == SemanticsRole::Status; }));
}

TEST_F(Semantics, PressAndSelectDoWhatAClickDoes) {
  StartProgram();
  EXPECT_TRUE(Perform("Мой билет в интернет", SemanticsRole::Button, SemanticsAction::Press));
  EXPECT_EQ(SelectedTab(), 2);
  EXPECT_TRUE(Perform("Локации", SemanticsRole::Tab, SemanticsAction::Select));
  EXPECT_EQ(SelectedTab(), 1);
  EXPECT_TRUE(Named("Локации", SemanticsRole::Tab).states & state::kSelected);
  // Like a click, focus moves to the control without showing the ring.
  EXPECT_TRUE(Named("Локации", SemanticsRole::Tab).states & state::kFocused);
  EXPECT_FALSE(runtime().focused()->interaction.focused);

  EXPECT_TRUE(Perform("О предварительной версии", SemanticsRole::Button, SemanticsAction::Press));
  EXPECT_EQ(runtime().dialogCount(), 1u);
  EXPECT_TRUE(Perform("Понятно", SemanticsRole::Button, SemanticsAction::Press));
  EXPECT_EQ(runtime().dialogCount(), 0u);
}

TEST_F(Semantics, ActionsANodeDoesNotOfferAreRefused) {
  StartProgram();
  const SemanticsNode text = Named("Ваш интернет.\nВаш маршрут.", SemanticsRole::Text);
  EXPECT_FALSE(kv::ui::PerformSemanticsAction(runtime(), text.id, SemanticsAction::Press));
  EXPECT_FALSE(kv::ui::PerformSemanticsAction(runtime(), text.id, SemanticsAction::Focus));
  // A tab is selected, not pressed; a node that is gone is refused.
  EXPECT_FALSE(Perform("Локации", SemanticsRole::Tab, SemanticsAction::Press));
  const SemanticsNode ticket = Named("Мой билет в интернет", SemanticsRole::Button);
  ClickText("Локации");
  EXPECT_FALSE(kv::ui::PerformSemanticsAction(runtime(), ticket.id, SemanticsAction::Press));
  EXPECT_EQ(SelectedTab(), 1);
  EXPECT_FALSE(kv::ui::PerformSemanticsAction(runtime(), 0, SemanticsAction::Press));
}

TEST_F(Semantics, FocusFromTheTreeShowsTheRingAndFollowsTheKeyboard) {
  StartProgram();
  EXPECT_TRUE(Perform("Мой билет в интернет", SemanticsRole::Button, SemanticsAction::Focus));
  EXPECT_TRUE(runtime().focused()->interaction.focused);
  EXPECT_EQ(runtime().focused(), FindControl("Мой билет в интернет"));
  runtime().KeyDown(kv::ui::Key::Tab);
  const auto tree = Tree();
  const auto focused = std::find_if(tree.begin(), tree.end(), [](const SemanticsNode& n) {
    return (n.states & state::kFocused) != 0;
  });
  ASSERT_NE(focused, tree.end());
  EXPECT_EQ(focused->name, "Главная");
  EXPECT_EQ(std::count_if(tree.begin(), tree.end(), [](const SemanticsNode& n) { return n.states & state::kFocused; }),
            1);
}

TEST_F(Semantics, BoundsAreTheControlsBoxesAndScrolledOutNodesAreOffscreen) {
  StartProgram({420, 650});
  const SemanticsNode ticket = Named("Мой билет в интернет", SemanticsRole::Button);
  EXPECT_EQ(ticket.bounds, FindControl("Мой билет в интернет")->GlobalBounds());
  EXPECT_TRUE(ticket.states & state::kOffscreen);  // below the fold in the small window
  EXPECT_FALSE(Named(kBanner, SemanticsRole::Text).states & state::kOffscreen);
  EXPECT_EQ(Named(kUiTitle, SemanticsRole::Pane).bounds, (kv::Rect{0, 0, 420, 650}));

  EXPECT_TRUE(Perform("Мой билет в интернет", SemanticsRole::Button, SemanticsAction::ScrollIntoView));
  EXPECT_FALSE(Named("Мой билет в интернет", SemanticsRole::Button).states & state::kOffscreen);
  EXPECT_TRUE(Named(kBanner, SemanticsRole::Text).states & state::kOffscreen);
}

TEST_F(Semantics, TheListScrollsToAnOffsetWithinItsContent) {
  StartProgram({420, 650});
  SemanticsNode list = Named("Главная", SemanticsRole::Document);
  ASSERT_GT(list.scrollMax, 0);
  EXPECT_EQ(list.scrollOffset, 0);
  EXPECT_TRUE(kv::ui::PerformSemanticsAction(runtime(), list.id, SemanticsAction::ScrollTo, 1e6f));
  host().FinishAnimations();  // the list glides there
  list = Named("Главная", SemanticsRole::Document);
  EXPECT_EQ(list.scrollOffset, list.scrollMax);
  EXPECT_TRUE(kv::ui::PerformSemanticsAction(runtime(), list.id, SemanticsAction::ScrollTo, 40));
  host().FinishAnimations();
  EXPECT_EQ(Named("Главная", SemanticsRole::Document).scrollOffset, 40);
}

// Ids name controls, not places: a control keeps its ids while it is shown, and what a tab
// change brings is new, even where it stands where another control stood.
TEST_F(Semantics, IdsFollowTheControlsAndAutomationIdsTheirKeys) {
  StartProgram();
  const auto automationIds = [](const std::vector<SemanticsNode>& tree) {
    std::vector<std::string> ids;
    for (const auto& n : tree) ids.push_back(n.automationId);
    return ids;
  };
  const std::vector<std::string> frame{"pane", "text0", "about", "page", "page/banner"};
  const std::vector<std::string> navigation{"destinations", "destinations/tab0", "destinations/tab1",
                                            "destinations/tab2"};
  const auto screen = [&](std::vector<std::string> content) {
    std::vector<std::string> ids = frame;
    ids.insert(ids.end(), content.begin(), content.end());
    ids.insert(ids.end(), navigation.begin(), navigation.end());
    return ids;
  };
  const auto home = Tree();
  EXPECT_EQ(automationIds(home), screen({"page/home/hero", "page/home/title", "page/home/intro", "page/home/connect",
                                         "page/home/to-ticket"}));
  ClickText("Мой билет");
  const auto ticket = Tree();
  EXPECT_EQ(automationIds(ticket),
            screen({"page/ticket/card/title", "page/ticket/card/intro", "page/ticket/card/sign-in",
                    "page/ticket/card/promo-code", "page/ticket/payment", "page/ticket/privacy"}));
  ClickText("Главная");
  EXPECT_EQ(automationIds(Tree()), automationIds(home)) << "the same across runs and visits";

  // The frame around the tabs kept its nodes; every control of the tab's content is new.
  std::set<std::uint32_t> homeIds, ticketIds;
  for (const auto& n : home) homeIds.insert(n.id);
  for (const auto& n : ticket) ticketIds.insert(n.id);
  EXPECT_EQ(homeIds.size(), home.size());
  EXPECT_EQ(homeIds.count(0u), 0u);
  for (const auto& n : ticket) {
    const bool content = n.automationId.starts_with("page/ticket");
    EXPECT_NE(homeIds.count(n.id) != 0, content) << n.automationId;
  }
}

TEST_F(Semantics, EverySnackBarIsAnAnnouncementOfItsOwn) {
  ServeLauncher(LaunchAnswer::NotLaunched);
  StartProgram();
  ClickText("Локации");
  const auto status = [&] {
    const auto tree = Tree();
    const auto it = std::find_if(tree.begin(), tree.end(), [](const SemanticsNode& n) { return n.role == SemanticsRole::Status; });
    return it == tree.end() ? SemanticsNode{} : *it;
  };
  ClickText("Открыть сайт");
  const SemanticsNode first = status();
  ClickText("Открыть сайт");  // a second failure: its snack bar waits for the first
  host().Advance(kv::Milliseconds(4100));
  host().FinishAnimations();
  const SemanticsNode second = status();
  ASSERT_NE(first.id, 0u);
  ASSERT_NE(second.id, 0u);
  EXPECT_NE(first.id, second.id) << "the next snack bar is a node of its own, not the first renamed";
  EXPECT_NE(first.automationId, second.automationId);
}

// Nothing is focused at the start: the window's content says it has the focus, so that a
// reader is somewhere. Activating the window puts the focus on the page, unseen, where a
// reader starts reading (the warning first); Tab still starts at the first control.
TEST_F(Semantics, TheRootHoldsTheFocusUntilActivationPutsItOnThePage) {
  StartProgram();
  const auto focusedNodes = [&] {
    std::vector<std::string> names;
    for (const auto& n : Tree()) {
      if (n.states & state::kFocused) names.push_back(kv::ui::RoleWord(n.role) + (" " + n.name));
    }
    return names;
  };
  EXPECT_EQ(focusedNodes(), (std::vector<std::string>{"pane " + std::string(kUiTitle)}));
  EXPECT_TRUE(Named(kUiTitle, SemanticsRole::Pane).states & state::kFocusable);

  runtime().WindowFocusChanged(true);
  EXPECT_EQ(focusedNodes(), (std::vector<std::string>{"document Главная"}));
  EXPECT_EQ(Named("Главная", SemanticsRole::Document).description, kBanner);
  EXPECT_EQ(runtime().focused(), List());
  EXPECT_FALSE(runtime().KeyDown(kv::ui::Key::Enter)) << "a page is not pressed";
  runtime().KeyDown(kv::ui::Key::Tab);
  EXPECT_EQ(focusedNodes(), (std::vector<std::string>{"button О предварительной версии"}));
  EXPECT_TRUE(runtime().focused()->interaction.focused);

  // A reader can put it back on the page.
  EXPECT_TRUE(Perform("Главная", SemanticsRole::Document, SemanticsAction::Focus));
  EXPECT_EQ(focusedNodes(), (std::vector<std::string>{"document Главная"}));
}

// The host hands the window's focus to the view before the program has built its page.
TEST_F(Semantics, AWindowActivatedBeforeThePageExistsFocusesThePageOnceItDoes) {
  runtime().WindowFocusChanged(true);
  StartProgram();
  EXPECT_EQ(runtime().focused(), List());
  EXPECT_TRUE(Named("Главная", SemanticsRole::Document).states & state::kFocused);
}

}  // namespace
}  // namespace kestrov::testing
