#pragma once
// A basic Material dialog: title, supporting text and end-aligned text-button actions.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/view.h"

namespace kv::ui {

struct DialogAction {
  std::string label;
  std::function<void()> onPress;
};

struct DialogOptions {
  std::string title;
  std::string text;
  std::vector<DialogAction> actions;
};

ViewPtr Dialog(DialogOptions options);

}  // namespace kv::ui
