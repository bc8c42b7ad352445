#include "ui/main_kestrov_preview.h"

#include "toolkit/app/application.h"
#include "toolkit/app/binding.h"
#include "toolkit/platform/window_control.h"
#include "toolkit/theme/theme.h"
#include "ui/features/kestrov/preview_app.h"

namespace kestrov {

namespace {
constexpr kv::Color kSeed{0xFFD92328};
constexpr kv::Color kPageBackground{0xFF111719};
constexpr kv::Milliseconds kThemeAnimation{200};

// Started once the window is ready, and not awaited. A plain function, not a capturing
// lambda: a lambda's captures would die with the closure before this coroutine ends.
kv::Task<void> ShowAndFocus() {
  kv::ui::WindowControl window(kv::ui::EnsureInitialized().channels());
  co_await window.Show(/*inactive=*/false);
  co_await window.Focus();
}
}  // namespace

kv::Task<void> main() {
  kv::ui::Binding& binding = kv::ui::EnsureInitialized();
  kv::ui::WindowControl window(binding.channels());
  co_await window.Initialise();

  kv::ui::WindowOptions options;
  options.size = {1050, 820};
  options.centre = true;
  options.minimumSize = {420, 650};
  options.title = kUiTitle;
  co_await window.WaitUntilReady(std::move(options), &ShowAndFocus);

  kv::ui::RunApp(kv::ui::Make<KestrovPreviewApp>());
}

kv::ui::ViewPtr KestrovPreviewApp::build(kv::ui::BuildContext&) const {
  kv::ui::AppSpec app;
  app.title = kUiTitle;
  app.home = kv::ui::Make<PreviewHome>();
  app.theme = kv::ui::MakeDarkTheme(kSeed, /*primaryOverride=*/kSeed, kPageBackground);
  app.theme.themeChangeDuration = kThemeAnimation;
  app.supportedLocales = {{"en", "US"}};
  return kv::ui::Make<kv::ui::Application>(std::move(app));
}

}  // namespace kestrov
