#pragma once
#include <string>

namespace kv::ui {

// The language of the toolkit's own built-in strings (tooltips of standard controls,
// accessibility labels).
struct Locale {
  std::string language;
  std::string country;
  friend bool operator==(const Locale&, const Locale&) = default;
};

}  // namespace kv::ui
