#pragma once
// Runs the UI program headlessly with fake window-management and URL-launching
// components, and finds, clicks and reads what it shows.
#include <gtest/gtest.h>

#include <functional>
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
  // The nearest pressable node that holds `text`.
  kv::ui::Node* FindControl(const std::string& text);
  void Click(kv::ui::Node* node);
  void ClickText(const std::string& text) { Click(FindControl(text)); }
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
