/*
 * Turns one integer, the selected tab, into the whole page. The build method puts the banner, the
 * content from one of three tab methods, the top bar and the navigation bar together, and runs
 * again after selectTab changes the index. Button callbacks either call selectTab or pass a
 * coroutine to launch, which starts it on the runtime's scheduler and returns at once. Both
 * coroutines hold a KeepAlive and check IsShown before they use the context, because the page may
 * be gone by the time they run or resume.
 */
#include "ui/features/kestrov/preview_app.h"

#include "toolkit/core/node.h"
#include "toolkit/core/semantics.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/layout/layout_views.h"
#include "toolkit/layout/scroll_view.h"
#include "toolkit/material/buttons.h"
#include "toolkit/material/dialog.h"
#include "toolkit/material/fade_through.h"
#include "toolkit/material/icon_view.h"
#include "toolkit/material/navigation_bar.h"
#include "toolkit/material/page.h"
#include "toolkit/material/picture_view.h"
#include "toolkit/material/surfaces.h"
#include "toolkit/material/text_view.h"
#include "toolkit/material/top_bar.h"
#include "toolkit/platform/link_launcher.h"
#include "toolkit/platform/platform_error.h"
#include "ui/features/kestrov/site_links.h"

namespace kestrov {

using namespace kv::ui;
using kv::Color;

namespace {

// Colours carry alpha in the top byte, so 0xFF here means opaque.
constexpr Color kPageBackground{0xFF111719};
constexpr Color kBannerBackground{0xFF302521};
constexpr Color kBannerText{0xFFFFD5B9};
constexpr Color kMuted{0xFFBAC3C6};
constexpr Color kBrandRed{0xFFD92328};
constexpr Color kTicketCard{0xFFEEEEE7};
constexpr Color kTicketHeading{0xFF182421};
constexpr Color kTicketText{0xFF52665D};
constexpr float kMutedLineHeight = 1.6f;
constexpr float kContentMaxWidth = 1000;
constexpr kv::Milliseconds kSnackBarDuration{4000};

// Also the label of Home's connect button, so a new wording changes the button and the dialog
// together.
constexpr const char* kDialogTitle = "Подключение готовится";
// Shown in the banner and also given to assistive technology as the page's description.
constexpr const char* kBanner = "ПРЕДВАРИТЕЛЬНАЯ ВЕРСИЯ 0.1.0\nVPN пока недоступен. Трафик не защищён.";

// For assistive technology: the destinations' labels (each also names the page while it is
// shown), the keys that name each tab's content, the navigation's name, and what the
// buttons that go to the website say after their label.
constexpr const char* kTabLabels[] = {"Главная", "Локации", "Мой билет"};
// Indexed by selectedTab, like kTabLabels. A new tab needs an entry in both arrays and in the
// navigation destinations, a branch in build, and a higher bound in the check there.
constexpr const char* kTabKeys[] = {"home", "locations", "ticket"};
constexpr const char* kNavigationLabel = "Разделы";
constexpr const char* kOpensBrowser = "Открывает сайт в браузере";

// Headings: the hero's headline over everything, the tabs' and the card's below it.
constexpr int kHeadlineLevel = 1;
constexpr int kSectionLevel = 2;

// The theme's body style with some properties replaced.
TextLook Body(BuildContext& context) { return BodyLook(context.theme()); }

// Copies the theme's body look and changes only colour and line height, so the other text
// properties follow the theme.
ViewPtr MutedText(BuildContext& context, std::string text) {
  TextLook look = Body(context);
  look.color = kMuted;
  look.lineHeight = kMutedLineHeight;
  return Text(std::move(text), look);
}

// Fixed at the section level. The hero headline and the ticket card call HeadingText themselves,
// one for its level and the other for its own colour and line height.
ViewPtr Heading(BuildContext& context, std::string text, float size, int weight) {
  TextLook look = Body(context);
  look.size = size;
  look.weight = weight;
  return HeadingText(std::move(text), look, kSectionLevel);
}

// A button that opens a page of the website says so.
ButtonSpec SiteButton(std::string label, std::function<void()> onPress) {
  ButtonSpec button;
  button.label = std::move(label);
  button.onPress = std::move(onPress);
  button.hint = kOpensBrowser;
  return button;
}

}  // namespace

std::shared_ptr<ViewState> PreviewHome::createState() const { return std::make_shared<PreviewHomeState>(); }

// The index is assigned inside RequestRebuild so that the change and the rebuild go together; a
// bare assignment would leave the old tab on screen.
void PreviewHomeState::selectTab(int index) {
  RequestRebuild([&] { selectedTab = index; });
}

// Nobody awaits the task, so its outcome reaches no caller. An operation started here has to
// report to the user itself, as openSite does with its snack bar.
void PreviewHomeState::launch(kv::Task<void> task) {
  kv::Start(context().runtime().scheduler(), std::move(task));
}

kv::ui::ViewPtr PreviewHomeState::build(BuildContext& context) {
  TextLook bannerLook = Body(context);
  bannerLook.size = 12;
  bannerLook.color = kBannerText;
  bannerLook.lineHeight = 1.5f;

  Views items{
      Make<Keyed>("banner", Make<Panel>(kBannerBackground, 12.0f, Insets::All(12), Text(kBanner, bannerLook))),
      Gap(20),
  };
  // Stays empty for an index outside 0 to 2; the page then still builds, with the key "none" and
  // an empty document name.
  Views tab;
  if (selectedTab == 0) tab = homeContent(context);
  if (selectedTab == 1) tab = locationsContent(context);
  if (selectedTab == 2) tab = profileContent(context);
  // A new tab's content comes with a fade-through; keyed by the tab, it is all made anew
  // (another tab's controls are other controls, also to assistive technology).
  const bool known = selectedTab >= 0 && selectedTab < 3;
  items.push_back(Make<FadeThrough>(
      selectedTab, Make<Keyed>(known ? kTabKeys[selectedTab] : "none", Column(std::move(tab), CrossAxis::Stretch))));

  TopBarSpec top;
  top.background = kPageBackground;
  top.leading = Make<Padding>(Insets::All(10), Picture("assets/images/kestrov-icon.png", kv::PictureFit::kContain));
  top.title = "КЕСТРОВ VPN";
  top.actions = {Make<Keyed>("about", IconButton(IconGlyph::InfoOutlined, "О предварительной версии",
                                                  [this] { launch(showPreviewInfo()); }))};

  NavigationBarSpec nav;
  nav.destinations = {
      {IconGlyph::HomeOutlined, IconGlyph::HomeFilled, "Главная"},
      {IconGlyph::Globe, IconGlyph::Globe, "Локации"},
      {IconGlyph::TicketOutlined, IconGlyph::TicketOutlined, "Мой билет"},
  };
  // Selection makes a round trip: the bar reports a tap to selectTab, and the next build hands the
  // new index back to the bar.
  nav.selected = selectedTab;
  nav.onSelect = [this](int index) { selectTab(index); };
  nav.label = kNavigationLabel;

  // Each tab opens at its top, with the banner in view, not where the previous tab was
  // scrolled to; the list itself lives on, so the content fades through.
  auto list = std::make_shared<ScrollView>(Column(std::move(items), CrossAxis::Stretch));
  list->contentKey = selectedTab;
  // A reader reads the page as a document named by its tab, and says the warning as it
  // enters it.
  list->key = "page";
  list->semantics.role = SemanticsRole::Document;
  list->semantics.name = known ? kTabLabels[selectedTab] : "";
  list->semantics.description = kBanner;
  // The column is capped and centred: in a space 1050 wide it takes 1000 and leaves 25 on each
  // side, while a narrower space is filled.
  ViewPtr body = Make<Align>(Alignment::TopCenter(), Make<MaxWidth>(kContentMaxWidth, std::move(list)));

  return MakePage(TopBar(std::move(top)), std::move(body), Make<Keyed>("destinations", NavigationBar(std::move(nav))));
}

Views PreviewHomeState::homeContent(BuildContext& context) {
  TextLook headline = Body(context);
  headline.size = 32;
  headline.weight = 900;
  headline.lineHeight = 1.08f;

  // The gradient lies over the picture and runs from fully transparent at the top to black with
  // alpha 0xD9 (217 of 255, about 85 %) at the bottom, where the headline sits, so the text keeps
  // its contrast.
  auto hero = std::make_shared<Stack>(
      Views{
          Make<RoundedClip>(20.0f, Make<Stack>(Views{Picture("assets/images/kestrov-train.webp", kv::PictureFit::kCover,
                                                             kv::Alignment{0.35f, 0.0f}),
                                                     Make<VerticalGradient>(std::vector<kv::GradientStop>{
                                                         {0.0f, Color{0x00000000}}, {1.0f, Color{0xD9000000}}})},
                                               Alignment::TopStart(), /*expand=*/true)),
      },
      Alignment::TopStart(), /*expand=*/true);
  // The picture is the headline's backdrop; the headline is what is read.
  auto headlinePlace = std::make_shared<Positioned>(HeadingText("МОЩЬ. СКОРОСТЬ.\nСВОБОДА.", headline, kHeadlineLevel));
  // No top is set: the headline hangs from the bottom edge and extends upwards when it wraps to
  // more lines.
  headlinePlace->left = 22;
  headlinePlace->right = 18;
  headlinePlace->bottom = 24;
  // Order matters: later children are drawn over earlier ones, so the headline comes after the
  // picture.
  auto heroWithHeadline = std::make_shared<Stack>(Views{hero, headlinePlace}, Alignment::TopStart(), true);

  ButtonSpec connect;
  connect.label = kDialogTitle;
  connect.icon = IconGlyph::Power;
  connect.onPress = [this] { launch(showPreviewInfo()); };
  connect.padding = Insets{16, 15, 24, 15};

  ButtonSpec ticket;
  ticket.label = "Мой билет в интернет";
  // Index 2 is the tab that profileContent fills.
  ticket.onPress = [this] { selectTab(2); };
  ticket.padding = Insets::All(12);

  // The hero needs the explicit height of 300 because its stacks expand to the space given, and a
  // scrolling column sets no height. The keys "title" and "intro" recur in the other tabs; the
  // tab's own key around the column keeps them apart.
  return {
      Make<Keyed>("hero", Make<SizedBox>(std::nullopt, 300.0f, heroWithHeadline)),
      Gap(24),
      Make<Keyed>("title", Heading(context, "Ваш интернет.\nВаш маршрут.", 27, 800)),
      Gap(10),
      Make<Keyed>("intro", MutedText(context,
                                     "Готовим VPN и доступ при белых списках без ручного переключения. Работу режима "
                                     "ещё предстоит проверить в реальных сетях.")),
      Gap(24),
      Make<Keyed>("connect", FilledButton(std::move(connect))),
      Gap(10),
      Make<Keyed>("to-ticket", OutlinedButton(std::move(ticket))),
  };
}

Views PreviewHomeState::locationsContent(BuildContext& context) {
  // The path is copied into a string that the coroutine owns, so it outlives this callback.
  ButtonSpec site = SiteButton("Открыть сайт", [this] { launch(openSite(std::string(site_paths::kHome))); });
  return {
      Make<Padding>(Insets::Symmetric(0, 30), Icon(IconGlyph::Route, 70, kBrandRed)),
      Make<Keyed>("title", Heading(context, "Новые маршруты\nскоро здесь.", 30, 800)),
      Gap(18),
      Make<Keyed>("intro", MutedText(context,
                                     "Серверы «Кестрова» ещё готовятся. Здесь появятся только реальные доступные "
                                     "локации — после запуска VPN.")),
      Gap(25),
      Make<Keyed>("open-site", OutlinedButton(std::move(site))),
  };
}

Views PreviewHomeState::profileContent(BuildContext& context) {
  // The card is light on a dark page, so its texts need dark colours in place of the theme's.
  TextLook cardHeading = Body(context);
  cardHeading.size = 28;
  cardHeading.weight = 900;
  cardHeading.color = kTicketHeading;
  cardHeading.lineHeight = 1.1f;
  TextLook cardText = Body(context);
  cardText.color = kTicketText;
  cardText.lineHeight = 1.6f;

  ButtonSpec signIn = SiteButton("Войти / зарегистрироваться на сайте",
                                 [this] { launch(openSite(std::string(site_paths::kSignIn))); });
  ButtonSpec promo =
      SiteButton("Промокод на сайте", [this] { launch(openSite(std::string(site_paths::kPromoCode))); });
  // Placed below the card on the page background, unlike the two buttons before it, which are
  // moved into the card.
  ButtonSpec privacy =
      SiteButton("Персональные данные", [this] { launch(openSite(std::string(site_paths::kPrivacy))); });

  ViewPtr card = Make<Panel>(
      kTicketCard, 16.0f, Insets::All(26),
      Column({
          Icon(IconGlyph::TicketOutlined, 38, kBrandRed),
          Gap(16),
          Make<Keyed>("title", HeadingText("ВАШ БИЛЕТ.\nВАШ МАРШРУТ.", cardHeading, kSectionLevel)),
          Gap(16),
          Make<Keyed>("intro", Text("Один аккаунт для сайта и приложения. В этой предварительной версии вход и "
                                    "активация промокода ещё недоступны.",
                                    cardText)),
          Gap(22),
          Make<Keyed>("sign-in", FilledButton(std::move(signIn))),
          Make<Keyed>("promo-code", TextButton(std::move(promo))),
      }));

  return {
      Make<Keyed>("card", card),
      Gap(20),
      Make<Keyed>("payment", MutedText(context, "Оплата не подключена. Приложение не списывает деньги и не выдаёт "
                                                "тестовый доступ автоматически.")),
      Gap(18),
      Make<Keyed>("privacy", TextButton(std::move(privacy))),
  };
}

// A launched task may start after the page has gone, hence the check before the context is used.
kv::Task<void> PreviewHomeState::showPreviewInfo() {
  auto keep = KeepAlive();
  if (!IsShown()) co_return;
  DialogOptions dialog;
  dialog.title = kDialogTitle;
  dialog.text =
      "Это предварительная версия приложения. VPN не подключён и трафик не защищён. Авторизация, промокоды и "
      "серверы появятся после запуска нового сервиса.";
  // The button captures the runtime and not this state, so closing the dialog does not depend on
  // the page. CloseDialog is what lets the awaited ShowDialog finish.
  UiRuntime& runtime = context().runtime();
  dialog.actions = {{"Понятно", [&runtime] { runtime.CloseDialog(); }}};
  co_await runtime.ShowDialog(Dialog(std::move(dialog)));
}

kv::Task<void> PreviewHomeState::openSite(std::string path) {
  // The page may be closed while the launch is under way: keep this state alive, and
  // touch the page afterwards only if it is still shown.
  auto keep = KeepAlive();
  if (!IsShown()) co_return;
  // Fetched before the wait, while the page is known to be shown.
  kv::Channels& channels = *context().runtime().services().channels;
  // Empty for a malformed path; the launch is then skipped and the user gets the same message as
  // for a refused one.
  const std::string address = SiteAddress(path);
  bool opened = false;
  if (!address.empty()) {
    try {
      opened = co_await LaunchAddress(channels, address, LaunchMode::ExternalApplication);
    } catch (const PlatformError&) {
      // The component is missing or failed: for the user the same as a refused address.
    }
  }
  // Checked again because the page may have closed during the wait; a failure is then dropped
  // silently.
  if (!opened && IsShown()) {
    context().runtime().ShowSnackBar("Откройте " + std::string(SiteHost()) + " в браузере.", kSnackBarDuration);
  }
}

}  // namespace kestrov
