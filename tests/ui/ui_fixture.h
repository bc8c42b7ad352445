#pragma once
// Runs the UI program headlessly with fake window-management and URL-launching
// components, and finds, clicks and reads what it shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "portable/core/task.h"
#include "portable/core/value.h"
#include "toolkit/core/node.h"
#include "runtime/headless_host.h"
#include "ui/features/kestrov/preview_app.h"

namespace kestrov::testing {

// What the fake URL-launching component answers.
enum class LaunchAnswer { Launched, NotLaunched, Fails, Missing };

// What the user has in front of them, reached as they would reach it from a fresh start.
enum class Scene {
  Home,
  Locations,
  Ticket,
  Dialog,       // opened from the top bar's information button
  FocusOnPage,  // "Подключение готовится" focused with the keyboard
  FocusOnCard,  // the ticket card's sign-in button focused with the keyboard
  ListEnd,      // Home scrolled to its end with the End key
  DialogLeaving,  // the dialog opened, then Escape pressed
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  kv::ui::HeadlessHost& host() { return *host_; }
  kv::ui::UiRuntime& runtime() { return host_->runtime(); }

  // Starts the program's entry and lets it run until it waits for nothing.
  void StartProgram(kv::Size window = {1050, 820});
  // Serves the URL-launching channel; calls are recorded in `launched`.
  void ServeLauncher(LaunchAnswer answer);

  // Every text shown, in tree (reading) order, after a layout.
  std::vector<std::string> Texts();
  // The node of the first text view showing `text` (null when none).
  kv::ui::Node* FindText(const std::string& text);
  // The nearest pressable node that holds `text`, or else the control whose tooltip it is.
  kv::ui::Node* FindControl(const std::string& text);
  // The first node, in tree order, that `want` accepts (null when none).
  kv::ui::Node* FindWhere(const std::function<bool(const kv::ui::Node&)>& want);
  // The focused control's label (the first text inside it), or its tooltip; "(none)".
  std::string FocusedLabel();
  // The page's scrolling list.
  kv::ui::Node* List();
  void Click(kv::ui::Node* node);
  void ClickText(const std::string& text) { Click(FindControl(text)); }
  // Tab presses, starting with nothing focused, until the control showing `text` has the focus.
  void TabTo(const std::string& text);
  // From a started program; the pointer is left outside the window. Shown once every
  // transition has ended, or `at` after the scene's last step (all its steps happen at once).
  void Show(Scene scene, std::optional<kv::Milliseconds> at = std::nullopt);
  PreviewHomeState* Home();
  int SelectedTab() { return Home() ? Home()->selectedTab : -1; }
  std::string SnackBarText();

  std::vector<std::string> windowCalls;
  std::vector<kv::Value> windowArgs;
  std::vector<std::string> launched;
  std::vector<std::string> errors;  // failures that reached the default error reporting

 private:
  std::unique_ptr<kv::ui::HeadlessHost> host_;
};

}  // namespace kestrov::testing
