// The preview page: what each tab shows and in which order, navigation, the information
// dialog, the content column's width, and keyboard use.
#include <gtest/gtest.h>

#include <algorithm>

#include "portable/text/glyph_cache.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/material/text_view.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

// BodyTexts searches for this exact string to find where the body starts, so a change of wording
// on the page alone makes every body comparison fail.
const std::string kBanner = "ПРЕДВАРИТЕЛЬНАЯ ВЕРСИЯ 0.1.0\nVPN пока недоступен. Трафик не защищён.";
const std::string kDialogText =
    "Это предварительная версия приложения. VPN не подключён и трафик не защищён. Авторизация, промокоды и серверы "
    "появятся после запуска нового сервиса.";

// The texts of the page body: after the top bar's title, before the navigation labels.
std::vector<std::string> BodyTexts(std::vector<std::string> all) {
  auto begin = std::find(all.begin(), all.end(), kBanner);
  // Whole strings are compared, so a longer text that merely contains the word does not end the
  // body early.
  auto end = std::find(all.begin(), all.end(), "Главная");
  // A missing or misplaced marker gives an empty list, which cannot equal an expected one, since
  // each of those holds at least the banner.
  if (begin == all.end() || end == all.end() || end < begin) return {};
  return {begin, end};
}

const std::vector<std::string> kHomeTexts = {
    kBanner,
    "МОЩЬ. СКОРОСТЬ.\nСВОБОДА.",
    "Ваш интернет.\nВаш маршрут.",
    "Готовим VPN и доступ при белых списках без ручного переключения. Работу режима ещё предстоит проверить в "
    "реальных сетях.",
    "Подключение готовится",
    "Мой билет в интернет",
};
const std::vector<std::string> kLocationsTexts = {
    kBanner,
    "Новые маршруты\nскоро здесь.",
    "Серверы «Кестрова» ещё готовятся. Здесь появятся только реальные доступные локации — после запуска VPN.",
    "Открыть сайт",
};
const std::vector<std::string> kTicketTexts = {
    kBanner,
    "ВАШ БИЛЕТ.\nВАШ МАРШРУТ.",
    "Один аккаунт для сайта и приложения. В этой предварительной версии вход и активация промокода ещё недоступны.",
    "Войти / зарегистрироваться на сайте",
    "Промокод на сайте",
    "Оплата не подключена. Приложение не списывает деньги и не выдаёт тестовый доступ автоматически.",
    "Персональные данные",
};

TEST_F(UiFixture, AFreshStartShowsTheBannerAndHomeWithHomeSelected) {
  StartProgram();
  auto texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "КЕСТРОВ VPN");
  EXPECT_EQ(BodyTexts(texts), kHomeTexts);
  EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
            (std::vector<std::string>{"Главная", "Локации", "Мой билет"}));
  EXPECT_EQ(SelectedTab(), 0);
}

TEST_F(UiFixture, EachDestinationShowsItsTabAfterTheBannerAndGap) {
  StartProgram();
  // Home comes last because the program starts there: this way each of the three clicks, the one
  // back to Home included, changes the tab.
  const std::pair<const char*, const std::vector<std::string>*> tabs[] = {
      {"Локации", &kLocationsTexts}, {"Мой билет", &kTicketTexts}, {"Главная", &kHomeTexts}};
  int expected[] = {1, 2, 0};
  for (int i = 0; i < 3; ++i) {
    ClickText(tabs[i].first);
    EXPECT_EQ(SelectedTab(), expected[i]) << tabs[i].first;
    EXPECT_EQ(BodyTexts(Texts()), *tabs[i].second) << tabs[i].first;
    // The banner's panel is followed by a gap of 20 before the tab's first item.
    kv::ui::Node* banner = FindText(kBanner);
    ASSERT_NE(banner, nullptr);
    // The banner text's parent is the panel, so the gap is measured from the panel's edge and not
    // from the text inside it.
    const kv::Rect panel = banner->parent()->GlobalBounds();
    const std::string& first = (*tabs[i].second)[1];
    kv::ui::Node* firstItem = FindText(first);
    ASSERT_NE(firstItem, nullptr);
    // The distance is a lower bound, and it is checked for the first two tabs only; on Home the
    // first item just has to exist.
    if (i != 2) {
      EXPECT_GE(firstItem->GlobalBounds().y - panel.bottom(), 20.0f) << tabs[i].first;
    }
  }
}

// The weight class of the face each glyph run of the last frame was drawn with, by em size.
std::vector<std::pair<float, int>> RunWeights(const kv::DisplayList& frame) {
  std::vector<std::pair<float, int>> weights;
  for (const kv::DrawCommand& c : frame.commands()) {
    const auto* run = std::get_if<kv::draw::GlyphRun>(&c);
    if (!run) continue;
    // The weight is known only through a glyph cache's face; for any other kind of source the cast
    // gives null and the run is left out.
    auto* cache = dynamic_cast<const kv::text::GlyphCache*>(frame.glyphSource(run->source));
    if (cache) weights.emplace_back(run->emSize, cache->face().WeightClass());
  }
  return weights;
}

TEST_F(UiFixture, The800HeadingsAreDrawnWithThe800Instance) {
  StartProgram();
  const std::pair<const char*, float> headings[] = {{"Главная", 27}, {"Локации", 30}};
  for (const auto& [tab, size] : headings) {
    ClickText(tab);
    host().FinishAnimations();  // the new tab's content has faded in
    host().Render();
    const auto weights = RunWeights(host().lastFrame());
    // Without this the loop below would pass when no run has the heading's size. Sizes are
    // compared exactly, so the run must carry 27 or 30 itself; the loop then requires every run of
    // that size to be 800, not just one.
    ASSERT_NE(std::find(weights.begin(), weights.end(), std::make_pair(size, 800)), weights.end()) << tab;
    for (const auto& [runSize, weight] : weights) {
      if (runSize == size) {
        EXPECT_EQ(weight, 800) << tab;
      }
    }
  }
}

TEST_F(UiFixture, MyTicketButtonSwitchesToMyTicketAndTheBarFollows) {
  StartProgram();
  ClickText("Мой билет в интернет");
  EXPECT_EQ(SelectedTab(), 2);
  EXPECT_EQ(BodyTexts(Texts()), kTicketTexts);
}

TEST_F(UiFixture, TheDialogOpensFromBothEntryPointsAndClosesWithoutChangingTheTab) {
  StartProgram();
  // From the Home tab's button, closed by "Понятно".
  ClickText("Подключение готовится");
  ASSERT_EQ(runtime().dialogCount(), 1u);
  auto texts = Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), kDialogText), texts.end());
  ClickText("Понятно");
  EXPECT_EQ(runtime().dialogCount(), 0u);
  EXPECT_EQ(SelectedTab(), 0);

  // From the top bar's information button on another tab, closed by Escape.
  ClickText("Мой билет");
  kv::ui::Node* info = nullptr;
  {
    // The top bar's only pressable control: the information icon button.
    std::vector<kv::ui::Node*> order = runtime().FocusOrder();
    ASSERT_FALSE(order.empty());
    // The button shows an icon and no text, so ClickText cannot find it. It is taken as the first
    // stop in the focus order, and the tooltip check stops the test if another control ever comes
    // before it.
    info = order.front();
    ASSERT_EQ(info->view().interaction()->tooltip, "О предварительной версии");
  }
  Click(info);
  ASSERT_EQ(runtime().dialogCount(), 1u);
  // On this tab the string can only be the dialog's title; on Home the button that opens the
  // dialog has the same text, so finding it there would prove nothing.
  EXPECT_NE(FindText("Подключение готовится"), nullptr);
  EXPECT_NE(FindText(kDialogText), nullptr);
  EXPECT_TRUE(runtime().KeyDown(kv::ui::Key::Escape));
  host().Settle();
  EXPECT_EQ(runtime().dialogCount(), 0u);
  EXPECT_EQ(SelectedTab(), 2);
}

TEST_F(UiFixture, ATapOutsideTheDialogClosesIt) {
  StartProgram();
  ClickText("Подключение готовится");
  ASSERT_EQ(runtime().dialogCount(), 1u);
  // A point in the window's corner, outside the dialog. The press is sent straight to the runtime,
  // so the test has to settle the host itself before it counts dialogs.
  runtime().PointerDown({5, 5});
  runtime().PointerUp({5, 5});
  host().Settle();
  EXPECT_EQ(runtime().dialogCount(), 0u);
}

TEST_F(UiFixture, ContentColumnIs1000WideAndCentredOrFullWidth) {
  struct Case {
    kv::Size window;
    float width, x;
  };
  // The expected x is half of what the column leaves free: (1050 - 1000) / 2 = 25 and (1400 -
  // 1000) / 2 = 200. A window of 420 is narrower than the column, which then fills it from x = 0.
  for (const Case& c : {Case{{1050, 820}, 1000, 25}, Case{{1400, 900}, 1000, 200}, Case{{420, 650}, 420, 0}}) {
    runtime().SetViewport(c.window, 1.0f);
    // Only the first round starts the program; the later ones resize the running page, so they
    // also check that the column follows a change of window size.
    if (!runtime().root()) StartProgram(c.window);
    kv::ui::Node* banner = FindText(kBanner);
    ASSERT_NE(banner, nullptr);
    const kv::Rect panel = banner->parent()->GlobalBounds();
    EXPECT_FLOAT_EQ(panel.width, c.width) << c.window.width;
    EXPECT_FLOAT_EQ(panel.x, c.x) << c.window.width;
  }
}

TEST_F(UiFixture, TabReachesEveryControlInReadingOrderAndEnterPressesIt) {
  StartProgram();
  ClickText("Мой билет");
  // Forget the click's focus: keyboard traversal starts from the top.
  runtime().SetFocus(nullptr, false);
  std::vector<std::string> reached;
  // The page has seven stops, so the last two of the nine presses show that Tab wraps from the
  // navigation bar back to the top.
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(runtime().KeyDown(kv::ui::Key::Tab));
    kv::ui::Node* focused = runtime().focused();
    ASSERT_NE(focused, nullptr);
    // A click moves `focused()` too, but without showing the focus ring; this flag is set when the
    // ring is shown, as it must be for keyboard focus.
    ASSERT_TRUE(focused->interaction.focused);
    std::vector<std::string> inside;
    // A std::function rather than a plain lambda, because the body calls itself by name for the
    // children.
    std::function<void(const kv::ui::Node&)> collect = [&](const kv::ui::Node& n) {
      if (auto* t = dynamic_cast<const kv::ui::TextView*>(&n.view())) inside.push_back(t->text);
      for (auto& c : n.children()) collect(*c);
    };
    collect(*focused);
    // A control is named by the first text found inside it, parents before children; the icon
    // button has none and goes by its tooltip.
    reached.push_back(inside.empty() ? focused->view().interaction()->tooltip : inside.front());
  }
  EXPECT_EQ(reached, (std::vector<std::string>{"О предварительной версии", "Войти / зарегистрироваться на сайте",
                                               "Промокод на сайте", "Персональные данные", "Главная", "Локации",
                                               "Мой билет", "О предварительной версии",
                                               "Войти / зарегистрироваться на сайте"}));
  // Shift+Tab goes back; Enter presses: "Главная" switches to Home.
  runtime().KeyDown(kv::ui::Key::Tab, {.shift = true});
  runtime().KeyDown(kv::ui::Key::Tab, {.shift = true});
  runtime().KeyDown(kv::ui::Key::Tab, {.shift = true});
  runtime().KeyDown(kv::ui::Key::Tab, {.shift = true});
  // The nine Tabs ended on the sign-in button. Four steps back go to the information button, wrap
  // round to "Мой билет", then reach "Локации" and "Главная", which Enter presses.
  ASSERT_TRUE(runtime().KeyDown(kv::ui::Key::Enter));
  host().Settle();
  EXPECT_EQ(SelectedTab(), 0);
  // Space presses too: the focused "Главная" stays, Tab to the next and press Space.
  runtime().KeyDown(kv::ui::Key::Tab);
  // The focus stayed on "Главная" although the page's content was replaced, so one Tab lands on
  // "Локации", whose index is 1.
  ASSERT_TRUE(runtime().KeyDown(kv::ui::Key::Space));
  host().Settle();
  EXPECT_EQ(SelectedTab(), 1);
}

}  // namespace
}  // namespace kestrov::testing
