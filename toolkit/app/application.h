#pragma once
// The application shell: title, home page, theme, languages. The runtime takes the theme
// and title from it when it is built; its only child is the home page.
#include <string>
#include <vector>

#include "portable/core/clock.h"
#include "toolkit/core/locale.h"
#include "toolkit/core/node.h"
#include "toolkit/core/view.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

struct AppSpec {
  std::string title;  // what the system shows for the application (task switcher)
  ViewPtr home;
  Theme theme;
  std::vector<Locale> supportedLocales{{"en", "US"}};  // the languages the application has
};

class Application : public View {
 public:
  explicit Application(AppSpec settings) : settings(std::move(settings)) {}
  AppSpec settings;
  Views Children() const override { return {settings.home}; }
  std::unique_ptr<Node> CreateNode() const override;
};

}  // namespace kv::ui
