#pragma once
#include <string>

namespace kv::ui {

// A language, as the application declares the ones it has (AppSpec::supportedLocales).
struct Locale {
  std::string language;
  std::string country;
  friend bool operator==(const Locale&, const Locale&) = default;
};

}  // namespace kv::ui
