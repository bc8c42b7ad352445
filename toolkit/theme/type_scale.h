#pragma once
// The type scale: the few text styles every piece of text in the toolkit is set in.
#include <string_view>

namespace kv::ui {

struct TextStyleSpec {
  float size = 14;          // font size, logical px
  float lineHeight = 20;    // baseline-to-baseline, logical px
  int weight = 400;         // 100..900, 400 regular, 500 medium
  float letterSpacing = 0;  // extra advance per character, logical px
};

enum class TypeRole {
  kHeadlineSmall,
  kTitleLarge,
  kTitleMedium,
  kBodyLarge,
  kBodyMedium,  // default text
  kBodySmall,
  kLabelLarge,   // buttons
  kLabelMedium,  // navigation labels
};

struct TypeScale {
  std::string_view fontFamily = "Roboto";
  TextStyleSpec headlineSmall{24, 32, 400, 0};
  TextStyleSpec titleLarge{22, 28, 400, 0};
  TextStyleSpec titleMedium{16, 24, 500, 0.15f};
  TextStyleSpec bodyLarge{16, 24, 400, 0.5f};
  TextStyleSpec bodyMedium{14, 20, 400, 0.25f};
  TextStyleSpec bodySmall{12, 16, 400, 0.4f};
  TextStyleSpec labelLarge{14, 20, 500, 0.1f};
  TextStyleSpec labelMedium{12, 16, 500, 0.5f};

  const TextStyleSpec& operator[](TypeRole role) const;
};

}  // namespace kv::ui
