// The website links: the exact addresses, and what the user sees when the browser does
// not open.
#include <gtest/gtest.h>

#include "contracts/launcher_contract.h"
#include "toolkit/layout/layout_views.h"
#include "ui/features/kestrov/site_links.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

// Checks how the site's addresses are built, then clicks the link controls of the running program
// and compares what reaches the launcher. Each UI test starts the program first and decides the
// launcher's answer afterwards, so a click ends either in the fixture's `launched` list or in a
// snack bar read back as text. The last test keeps the reply itself and gives it once the page has
// been replaced.
const std::string kOrigin(SiteBaseUrl);
const std::string kSnack = "Откройте " + std::string(SiteHost()) + " в браузере.";

TEST(SiteAddress, JoinsTheOriginAndThePathUnchanged) {
  EXPECT_EQ(SiteAddress("/"), kOrigin + "/");
  EXPECT_EQ(SiteAddress("/#hero-auth"), kOrigin + "/#hero-auth");
  // An empty path, one without its leading slash and one with a space each give an empty string,
  // not a partly joined address.
  EXPECT_EQ(SiteAddress(""), "");
  EXPECT_EQ(SiteAddress("legal.html"), "");
  EXPECT_EQ(SiteAddress("/a b"), "");
  EXPECT_EQ(kOrigin.rfind("https://", 0), 0u);
  EXPECT_NE(kOrigin.back(), '/');
  EXPECT_EQ(std::string(SiteHost()), kOrigin.substr(8));
}

TEST_F(UiFixture, EachLinkControlOpensExactlyItsAddress) {
  StartProgram();
  ServeLauncher(LaunchAnswer::Launched);
  ClickText("Локации");
  ClickText("Открыть сайт");
  ClickText("Мой билет");
  ClickText("Войти / зарегистрироваться на сайте");
  ClickText("Промокод на сайте");
  ClickText("Персональные данные");
  // Comparing the whole list also catches an extra launch or a changed order. Six clicks give four
  // addresses, because the two that pick a tab launch nothing.
  EXPECT_EQ(launched, (std::vector<std::string>{kOrigin + "/", kOrigin + "/#hero-auth",
                                                kOrigin + "/account.html?intent=promo",
                                                kOrigin + "/legal.html?doc=privacy"}));
  EXPECT_EQ(SnackBarText(), "");
  EXPECT_EQ(SelectedTab(), 2);
}

class LaunchFailure : public UiFixture, public ::testing::WithParamInterface<LaunchAnswer> {};

TEST_P(LaunchFailure, ShowsTheSnackBarForFourSeconds) {
  StartProgram();
  ServeLauncher(GetParam());
  ClickText("Мой билет");
  ClickText("Промокод на сайте");
  EXPECT_EQ(SnackBarText(), kSnack);
  EXPECT_NE(FindText(kSnack), nullptr);
  // 3990 ms is 10 ms short of the four seconds; the next 20 ms lead to 4010, just past them.
  host().Advance(kv::Milliseconds(3990));
  EXPECT_EQ(SnackBarText(), kSnack);
  host().Advance(kv::Milliseconds(20));
  EXPECT_EQ(SnackBarText(), "");
  host().FinishAnimations();  // it leaves with its exit transition
  EXPECT_EQ(FindText(kSnack), nullptr);
  EXPECT_TRUE(errors.empty()) << "a launch failure is the page's to handle";
}

INSTANTIATE_TEST_SUITE_P(Launch, LaunchFailure,
                         ::testing::Values(LaunchAnswer::NotLaunched, LaunchAnswer::Fails, LaunchAnswer::Missing),
                         [](const auto& info) {
                           switch (info.param) {
                             case LaunchAnswer::NotLaunched: return "ReportsFalse";
                             case LaunchAnswer::Fails: return "FailsWithAnError";
                             default: return "NoComponent";
                           }
                         });

TEST_F(UiFixture, TwoQuickFailuresShowTwoSnackBarsOneAfterTheOther) {
  StartProgram();
  ServeLauncher(LaunchAnswer::NotLaunched);
  ClickText("Локации");
  ClickText("Открыть сайт");
  ClickText("Открыть сайт");
  EXPECT_EQ(launched.size(), 2u);
  EXPECT_EQ(SnackBarText(), kSnack);
  // The count includes the bar on show, so two failures give 2, and 1 once the first bar's time is
  // up.
  EXPECT_EQ(runtime().queuedSnackBars(), 2u);
  host().Advance(kv::Milliseconds(4000));
  EXPECT_EQ(runtime().queuedSnackBars(), 1u);
  host().FinishAnimations();
  EXPECT_EQ(SnackBarText(), kSnack) << "the second one follows the first once it has left";
  host().Advance(kv::Milliseconds(4000));
  EXPECT_EQ(SnackBarText(), "");
}

TEST_F(UiFixture, AFailureAfterThePageIsGoneShowsNothing) {
  StartProgram();
  std::vector<kv::Reply> held;
  (void)host().channels().SetHandler(kv::contract::launcher::kChannel,
                                     [&](const std::string&, const kv::Value&, kv::Reply reply) { held.push_back(reply); });
  ClickText("Локации");
  ClickText("Открыть сайт");
  // This has to stop the test on failure, since front() on an empty vector is undefined.
  ASSERT_EQ(held.size(), 1u);
  runtime().SetRoot(kv::ui::Make<kv::ui::Padding>(kv::ui::Insets{}, nullptr));  // the page goes away
  host().Settle();
  runtime().Update();
  held.front().Success(false);
  held.clear();
  host().Settle();
  EXPECT_EQ(runtime().queuedSnackBars(), 0u);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace kestrov::testing
