#pragma once
// The colour roles every component paints with. A role names what a colour is for
// (a container, the content on it, an outline), never a shade.
#include <array>
#include <string_view>

#include "portable/raster/color.h"

namespace kv::ui {

enum class ColorRole {
  kPrimary,
  kOnPrimary,
  kPrimaryContainer,
  kOnPrimaryContainer,
  kSecondary,
  kOnSecondary,
  kSecondaryContainer,
  kOnSecondaryContainer,
  kTertiary,
  kOnTertiary,
  kTertiaryContainer,
  kOnTertiaryContainer,
  kError,
  kOnError,
  kErrorContainer,
  kOnErrorContainer,
  kSurface,
  kOnSurface,
  kSurfaceVariant,
  kOnSurfaceVariant,
  kSurfaceContainerLowest,
  kSurfaceContainerLow,
  kSurfaceContainer,
  kSurfaceContainerHigh,
  kSurfaceContainerHighest,
  kSurfaceBright,
  kSurfaceDim,
  kOutline,
  kOutlineVariant,
  kInverseSurface,
  kInverseOnSurface,
  kInversePrimary,
  kScrim,
  kShadow,
  kCount
};

inline constexpr int kColorRoleCount = int(ColorRole::kCount);

// One colour per role. Set a single role (the app overrides primary) with operator[].
struct ColorScheme {
  std::array<Color, kColorRoleCount> colors{};

  Color& operator[](ColorRole role) { return colors[size_t(role)]; }
  Color operator[](ColorRole role) const { return colors[size_t(role)]; }
  friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

// The role's name in lower camel case ("primaryContainer"), for logs and snapshots.
std::string_view ColorRoleName(ColorRole role);

}  // namespace kv::ui
